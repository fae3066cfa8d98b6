/*
 * Collects stream output in a fixed buffer and hands it on through Put, either to a C file or to
 * an output file that Commit puts in place. Overflow, flush and Commit all go through Drain.
 */
#include "FileStream.h"

#include "TextUtf8.h"

#include <cerrno>
#include <cstring>

namespace NTools {

bool VChunkStreamBuffer::Drain()
{
    const std::size_t nBytes = static_cast<std::size_t>(pptr() - pbase());
    // This only resets the pointers, so the bytes are still there for Put; a piece that fails is
    // not offered again.
    setp(mBuffer, mBuffer + sizeof mBuffer);
    return Put(mBuffer, nBytes);
}

VChunkStreamBuffer::int_type VChunkStreamBuffer::overflow(int_type c)
{
    if (!Drain()) return traits_type::eof();
    // The character that found no room becomes the first of the emptied buffer.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int VChunkStreamBuffer::sync() { return Drain() ? 0 : -1; }

bool VFileStreamBuffer::Put(const char* pBytes, std::size_t nBytes)
{
    if (mFailed) return false;
    // Cleared so that an older error can't pass for the reason of this write.
    errno = 0;
    if ((nBytes > 0 && std::fwrite(pBytes, 1, nBytes, mpFile) != nBytes) || std::fflush(mpFile) != 0) {
        mFailed = true;
        // The first reason is the one that matters: later ones follow from it.
        if (errno != 0) mReason = std::strerror(errno);
        return false;
    }
    return true;
}

bool VOutputFileBuffer::Open(const std::string& utf8Path)
{
    NRoMDX30Writer::NOs::VOutputFile::VOptions options;
    options.expandLineFeeds = false;
    return mpFile && mpFile->Open(WideFromUtf8(utf8Path).c_str(), options);
}

bool VOutputFileBuffer::Put(const char* pBytes, std::size_t nBytes)
{
    return mpFile && mpFile->IsOpen() && (nBytes == 0 || mpFile->Write(pBytes, nBytes));
}

// Draining comes first, since bytes still buffered would otherwise be absent from the committed
// file.
bool VOutputFileBuffer::Commit() { return Drain() && mpFile && mpFile->Commit(); }

} // namespace NTools
