#pragma once
// Fixtures shared by the test programs: capture what the engine collected,
// capture log records, compare with golden files.
#include "RoLogging/VLogging.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace NTest {

// UTF-8 of a wide text (surrogate pairs combined).
std::string Utf8(std::wstring_view text);

// Prepares the engine for one captured document: layout strings set, the
// serializer and token writer reset. Text() is what was written since, as
// UTF-8 with LF line ends (the file layer adds the CR).
class VEngineCapture {
public:
    explicit VEngineCapture(int layout = 2);
    std::string Text() const;
};

// Writer tests capture through support/WriterCapture.h.

// Turns logging on (all groups, every level) and collects the records while
// alive; restores the previous settings afterwards. Captures nest: a record
// reaches every capture alive, so a test's capture sees what a helper's saw.
class VLogCapture {
public:
    VLogCapture();
    ~VLogCapture();
    VLogCapture(const VLogCapture&) = delete;
    VLogCapture& operator=(const VLogCapture&) = delete;

    // "severity: text" per record, in order.
    const std::vector<std::string>& Lines() const { return mLines; }

private:
    std::vector<std::string> mLines;
    NOrvaneSharedUtil::Logging::VLogging::VSink mPreviousSink;
    bool mWasEnabled;
    std::uint32_t mPreviousMask;
    std::int32_t mPreviousLevel;
    VLogCapture* mpOuter;
};

// A file's whole content ("" when missing).
std::string ReadFile(const std::string& path);
// The entries of a directory, sorted, without "." and ".."; none when it
// cannot be read.
std::vector<std::string> Entries(const std::string& directory);

// Sets an environment variable of this process; ClearEnvironment removes it
// (on Windows an empty value does that).
void SetEnvironment(const char* pName, const char* pValue);
void ClearEnvironment(const char* pName);

// Compares text with tests/data/<relativePath>. With ROMDX_UPDATE_GOLDEN=1 in
// the environment the golden file is (re)written instead and the test passes.
void ExpectGolden(const std::string& actual, const std::string& relativePath);

// A fresh, empty directory under the system's temporary directory, removed by
// the destructor.
class VTempDir {
public:
    VTempDir();
    ~VTempDir();
    VTempDir(const VTempDir&) = delete;
    VTempDir& operator=(const VTempDir&) = delete;
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

std::wstring Wide(const std::string& utf8Ascii);

// Wide text of the units as given: lone surrogates, and values beyond one
// unit where wchar_t has 16 bits, cut to it.
std::wstring Units(std::initializer_list<std::uint32_t> units);

} // namespace NTest
