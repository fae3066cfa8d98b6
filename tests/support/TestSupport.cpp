/*
 * Gives tests a controlled view of process-wide state and of files on disk. Engine and log
 * captures work on singletons: constructing an engine capture clears what was collected before,
 * and a log capture saves the logging settings and puts them back when destroyed. The file helpers
 * read bytes unchanged and list names in sorted order, so results can be compared directly.
 */
#include "support/TestSupport.h"

#include "RoMDX30Writer/VStreamWriter.h"
#include "driver/LayoutStrings.h"
#include "textout/TextConv.h"
#include "textout/VMdxSmartSerializer.h"
#include "xml/VMdxMarkupTokenWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace NTest {

std::string Utf8(std::wstring_view text)
{
    return NOrvaneUtil::NTextConv::ToUtf8(text.data(), text.data() + text.size());
}

VEngineCapture::VEngineCapture(int layout)
{
    NRoMDX30Writer::VStreamWriter& engine = NRoMDX30Writer::VStreamWriter::Instance();
    NRoMDX30Writer::ApplyLayoutMode(layout, engine.MTWriter().Layout());
    engine.Serializer().Reset();
    engine.MTWriter().Reset();
}

std::string VEngineCapture::Text() const
{
    return NRoMDX30Writer::VStreamWriter::Instance().Serializer().GetCollectedBytes();
}

namespace {
// Head of a chain linked through mpOuter; captures must be destroyed innermost first, or this
// would point at a dead one.
VLogCapture* pInnermostCapture = nullptr;
} // namespace

VLogCapture::VLogCapture() : mpOuter(pInnermostCapture)
{
    pInnermostCapture = this;
    using NOrvaneSharedUtil::Logging::VLogging;
    VLogging& logging = VLogging::GetInstance();
    mWasEnabled = logging.IsEnabled();
    mPreviousMask = logging.GetGlobalLogGroupMask();
    mPreviousLevel = logging.GetGlobalLogLevel();
    logging.SetEnabled(true);
    logging.SetGlobalLogGroupMask(0xFFFFFFFFu);
    logging.SetGlobalLogLevel(100);
    // The new sink replaces the outer capture's sink, so it walks the chain itself. With two
    // captures alive, one record runs only the inner sink, which adds the line to both.
    mPreviousSink = logging.SetSink([this](const NOrvaneSharedUtil::Logging::VDecoratedLogRecord& record) {
        const std::string line = std::to_string(static_cast<int>(record.GetSeverity())) + ": " + Utf8(record.GetText());
        for (VLogCapture* pCapture = this; pCapture; pCapture = pCapture->mpOuter) pCapture->mLines.push_back(line);
    });
}

VLogCapture::~VLogCapture()
{
    using NOrvaneSharedUtil::Logging::VLogging;
    VLogging& logging = VLogging::GetInstance();
    // The sink holds `this`, so it must be gone before the capture is.
    logging.SetSink(mPreviousSink);
    logging.SetEnabled(mWasEnabled);
    logging.SetGlobalLogGroupMask(mPreviousMask);
    logging.SetGlobalLogLevel(mPreviousLevel);
    pInnermostCapture = mpOuter;
}

void SetEnvironment(const char* pName, const char* pValue)
{
#if defined(_WIN32)
    _putenv_s(pName, pValue);
#else
    ::setenv(pName, pValue, 1);
#endif
}

void ClearEnvironment(const char* pName)
{
#if defined(_WIN32)
    _putenv_s(pName, "");
#else
    ::unsetenv(pName);
#endif
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void ExpectGolden(const std::string& actual, const std::string& relativePath)
{
    const std::string path = std::string(ROMDX_TEST_DATA_DIR) + "/" + relativePath;
    const char* pUpdate = std::getenv("ROMDX_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the file; "0" or "true" still compares.
    if (pUpdate && std::string(pUpdate) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden file " << path
                                               << " (run with ROMDX_UPDATE_GOLDEN=1 to create it)";
    EXPECT_EQ(ReadFile(path), actual) << "differs from " << path;
}

std::vector<std::string> Entries(const std::string& directory)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep an unreadable directory from throwing; the loop just ends.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

VTempDir::VTempDir()
{
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        std::filesystem::path candidate = base / ("romdx-test-" + std::to_string(random()));
        // False means the name is already taken, so another is drawn; any other failure throws,
        // which ends the loop.
        if (std::filesystem::create_directory(candidate)) {
            mPath = candidate.string();
            break;
        }
    }
}

VTempDir::~VTempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::wstring Wide(const std::string& utf8Ascii)
{
    std::wstring out;
    // Each byte becomes one unit, without decoding. Going through unsigned char keeps 0xE9 as 0xE9
    // where char is signed, instead of extending its sign.
    for (const char c : utf8Ascii) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::wstring Units(std::initializer_list<std::uint32_t> units)
{
    std::wstring text;
    // With a 16-bit wchar_t, 0x1F600 is stored as 0xF600.
    for (const std::uint32_t u : units) text += static_cast<wchar_t>(u);
    return text;
}

} // namespace NTest
