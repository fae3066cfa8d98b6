#pragma once
#include "RoLogging/RoLoggingExport.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace NOrvaneSharedUtil {
namespace Logging {

namespace VLogLevel {
// Smaller is more severe. A record of severity s passes a level filter L when L >= s.
enum VSeverityLevel : std::int32_t {
    Warning = 0,
    Notice = 1,
    Info = 2,
    Debug = 3,
};
} // namespace VLogLevel

// The text of a severity ("warning", "notice", "info", "debug"; digits beyond).
ROLOGGING_API std::string SeverityName(VLogLevel::VSeverityLevel severity);

// One log message under construction: severity, group and the text appended so far.
class ROLOGGING_API VDecoratedLogRecord {
public:
    VDecoratedLogRecord(VLogLevel::VSeverityLevel severity, std::uint32_t groupId);
    ~VDecoratedLogRecord();

    // Appends a zero-terminated wide text (null appends nothing).
    VDecoratedLogRecord& operator<<(const wchar_t* pText);
    VDecoratedLogRecord& operator<<(const std::wstring& text);

    VLogLevel::VSeverityLevel GetSeverity() const noexcept { return mSeverity; }
    std::uint32_t GetGroupId() const noexcept { return mGroupId; }
    const std::wstring& GetText() const noexcept { return mText; }

private:
    VLogLevel::VSeverityLevel mSeverity;
    std::uint32_t mGroupId;
    std::wstring mText;
};

// Process-wide logging switchboard. Off by default; when on, records go to a
// replaceable sink (standard error by default). Callers filter by IsEnabled,
// the group mask and the level before building a record; Log itself delivers
// whatever it is given.
class ROLOGGING_API VLogging {
public:
    using VSink = std::function<void(const VDecoratedLogRecord&)>;

    static VLogging& GetInstance();

    bool IsEnabled() const noexcept;
    std::uint32_t GetGlobalLogGroupMask() const noexcept;
    std::int32_t GetGlobalLogLevel() const noexcept;

    void SetEnabled(bool enabled) noexcept;
    void SetGlobalLogGroupMask(std::uint32_t mask) noexcept;
    void SetGlobalLogLevel(std::int32_t level) noexcept;

    // The id of a named group: one bit of the 32-bit mask, the same id for the
    // same name. Past 32 names, ids are shared round-robin.
    std::uint32_t GetOrCreateGroupId(const char* pGroupName);
    // The name a group id was created for (empty for an unknown id).
    std::string GetGroupName(std::uint32_t groupId) const;

    void Log(const VDecoratedLogRecord& record);
    void Log(std::int32_t severity, std::uint32_t groupId, const wchar_t* pMessage);

    // Replaces the sink; an empty function restores the standard-error sink.
    // Returns the previous sink.
    VSink SetSink(VSink sink);

private:
    VLogging();
    VLogging(const VLogging&) = delete;
    VLogging& operator=(const VLogging&) = delete;

    mutable std::mutex mMutex;
    bool mEnabled = false;
    std::uint32_t mGroupMask = 0xFFFFFFFFu;
    std::int32_t mLevel = VLogLevel::Warning;
    std::vector<std::string> mGroups;
    VSink mSink;
};

} // namespace Logging
} // namespace NOrvaneSharedUtil
