#pragma once
// A stream onto a C file (standard output) that keeps the system's reason of
// its first failed write, so that a tool can say why its output was lost:
// "cannot write to standard output: No space left on device".
#include <cstdio>
#include <streambuf>
#include <string>

namespace NTools {

class VFileStreamBuffer final : public std::streambuf {
public:
    explicit VFileStreamBuffer(std::FILE* pFile);
    ~VFileStreamBuffer() override;
    VFileStreamBuffer(const VFileStreamBuffer&) = delete;
    VFileStreamBuffer& operator=(const VFileStreamBuffer&) = delete;

    // Whether every byte so far reached the file (after a flush of the stream).
    bool Failed() const { return mFailed; }
    // The system's reason for the first failure; empty when it gave none.
    const std::string& Reason() const { return mReason; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    std::FILE* mpFile;
    char mBuffer[64 * 1024];
    bool mFailed = false;
    std::string mReason;
};

} // namespace NTools
