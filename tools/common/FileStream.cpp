#include "FileStream.h"

#include "TextUtf8.h"

#include <cerrno>
#include <cstring>

namespace NTools {

VFileStreamBuffer::VFileStreamBuffer(std::FILE* pFile) : mpFile(pFile) { setp(mBuffer, mBuffer + sizeof mBuffer); }

VFileStreamBuffer::~VFileStreamBuffer() { Drain(); }

bool VFileStreamBuffer::Drain()
{
    const std::size_t nBytes = static_cast<std::size_t>(pptr() - pbase());
    setp(mBuffer, mBuffer + sizeof mBuffer);
    if (mFailed) return false;
    errno = 0;
    if ((nBytes > 0 && std::fwrite(mBuffer, 1, nBytes, mpFile) != nBytes) || std::fflush(mpFile) != 0) {
        mFailed = true;
        // The first reason is the one that matters: later ones follow from it.
        if (errno != 0) mReason = std::strerror(errno);
        return false;
    }
    return true;
}

VFileStreamBuffer::int_type VFileStreamBuffer::overflow(int_type c)
{
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int VFileStreamBuffer::sync() { return Drain() ? 0 : -1; }

bool VOutputFileBuffer::Open(const std::string& utf8Path)
{
    NRoMDX30Writer::NOs::VOutputFile::VOptions options;
    options.expandLineFeeds = false;
    return mpFile && mpFile->Open(WideFromUtf8(utf8Path).c_str(), options);
}

bool VOutputFileBuffer::Drain()
{
    const std::size_t nBytes = static_cast<std::size_t>(pptr() - pbase());
    setp(mBuffer, mBuffer + sizeof mBuffer);
    return mpFile && mpFile->IsOpen() && (nBytes == 0 || mpFile->Write(mBuffer, nBytes));
}

VOutputFileBuffer::int_type VOutputFileBuffer::overflow(int_type c)
{
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int VOutputFileBuffer::sync() { return Drain() ? 0 : -1; }

bool VOutputFileBuffer::Commit() { return Drain() && mpFile->Commit(); }

} // namespace NTools
