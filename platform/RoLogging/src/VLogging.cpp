/*
 * Holds the process-wide logging settings, the group names and the sink behind one mutex, and
 * delivers finished records. A caller gets a group id, consults the settings itself, fills a
 * record with << and passes it to Log. Without a sink installed, the record goes to standard error
 * as one line of severity and text.
 */
#include "RoLogging/VLogging.h"

#include <cstdio>
#include <utility>

namespace NOrvaneSharedUtil {
namespace Logging {

namespace {

// Log lines are short; a plain per-unit encoder keeps this library free of
// any dependency on the writer's text conversion.
void AppendUtf8(std::string& out, const std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(text[i]);
        // Joins a surrogate pair into one code: D83D DE00 becomes U+1F600, and the extra step of i
        // skips the low half. A half without its partner falls through to the U+FFFD replacement
        // below.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            std::uint32_t low = static_cast<std::uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

void WriteToStandardError(const VDecoratedLogRecord& record)
{
    std::string line = SeverityName(record.GetSeverity());
    line += ": ";
    AppendUtf8(line, record.GetText());
    line += '\n';
    // The line is assembled first and written in one call, so that output from other threads does
    // not land between its parts.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace

std::string SeverityName(VLogLevel::VSeverityLevel severity)
{
    switch (severity) {
    case VLogLevel::Warning: return "warning";
    case VLogLevel::Notice: return "notice";
    case VLogLevel::Info: return "info";
    case VLogLevel::Debug: return "debug";
    }
    // Reached by numbers cast to the enumeration from outside its range: 7 gives "severity 7".
    return "severity " + std::to_string(static_cast<int>(severity));
}

VDecoratedLogRecord::VDecoratedLogRecord(VLogLevel::VSeverityLevel severity, std::uint32_t groupId)
    : mSeverity(severity), mGroupId(groupId)
{
}

VDecoratedLogRecord::~VDecoratedLogRecord() = default;

VDecoratedLogRecord& VDecoratedLogRecord::operator<<(const wchar_t* pText)
{
    if (pText) mText += pText;
    return *this;
}

VDecoratedLogRecord& VDecoratedLogRecord::operator<<(const std::wstring& text)
{
    mText += text;
    return *this;
}

VLogging::VLogging() = default;

VLogging& VLogging::GetInstance()
{
    // Being local to the function, the instance exists even when another unit's static initializer
    // asks for it first, as group ids set up at load time do.
    static VLogging instance;
    return instance;
}

bool VLogging::IsEnabled() const noexcept
{
    // Each getter locks for itself, so a caller that checks switch, mask and level in turn may see
    // a change made in between.
    std::lock_guard<std::mutex> lock(mMutex);
    return mEnabled;
}

std::uint32_t VLogging::GetGlobalLogGroupMask() const noexcept
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mGroupMask;
}

std::int32_t VLogging::GetGlobalLogLevel() const noexcept
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLevel;
}

void VLogging::SetEnabled(bool enabled) noexcept
{
    std::lock_guard<std::mutex> lock(mMutex);
    mEnabled = enabled;
}

void VLogging::SetGlobalLogGroupMask(std::uint32_t mask) noexcept
{
    std::lock_guard<std::mutex> lock(mMutex);
    mGroupMask = mask;
}

void VLogging::SetGlobalLogLevel(std::int32_t level) noexcept
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLevel = level;
}

std::uint32_t VLogging::GetOrCreateGroupId(const char* pGroupName)
{
    std::string name = pGroupName ? pGroupName : "";
    std::lock_guard<std::mutex> lock(mMutex);
    // A name's position in the list decides its bit, so entries must never be removed or
    // reordered.
    std::size_t index = 0;
    while (index < mGroups.size() && mGroups[index] != name) ++index;
    if (index == mGroups.size()) mGroups.push_back(name);
    // The first name gets 1, the second 2; the 33rd has index 32 and shares 1 with the first.
    return 1u << (index % 32);
}

std::string VLogging::GetGroupName(std::uint32_t groupId) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // For a shared id the earliest name wins. A value with no bit or several bits set matches
    // nothing.
    for (std::size_t i = 0; i < mGroups.size(); ++i)
        if ((1u << (i % 32)) == groupId) return mGroups[i];
    return {};
}

void VLogging::Log(const VDecoratedLogRecord& record)
{
    VSink sink;
    {
        // The sink is copied under the lock but called outside it: a sink that used this class
        // would otherwise block on the mutex its own thread holds. A sink just replaced may
        // therefore still receive a record.
        std::lock_guard<std::mutex> lock(mMutex);
        sink = mSink;
    }
    if (sink)
        sink(record);
    else
        WriteToStandardError(record);
}

void VLogging::Log(std::int32_t severity, std::uint32_t groupId, const wchar_t* pMessage)
{
    VDecoratedLogRecord record(static_cast<VLogLevel::VSeverityLevel>(severity), groupId);
    // A null message still delivers a record, with empty text.
    record << pMessage;
    Log(record);
}

VLogging::VSink VLogging::SetSink(VSink sink)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The previous sink is empty if the standard-error output was active; handing it back later
    // restores that output.
    VSink previous = std::move(mSink);
    mSink = std::move(sink);
    return previous;
}

} // namespace Logging
} // namespace NOrvaneSharedUtil
