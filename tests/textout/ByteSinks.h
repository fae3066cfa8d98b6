#pragma once
#include "textout/IByteSink.h"

#include <string>

// Keeps what it is given; reports failure when told to.
class VRecordingSink : public NOrvaneUtil::IByteSink {
public:
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        ++mCalls;
        mBytes.append(pBytes, nBytes);
        return !mFail;
    }
    std::string mBytes;
    int mCalls = 0;
    bool mFail = false;
};
