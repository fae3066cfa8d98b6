#include "OsConsole.h"

#if defined(_WIN32)
#  include <fcntl.h>
#  include <io.h>
#else
#  include <unistd.h>
#endif

namespace NMdx40To30 {
namespace NOs {

bool IsTerminal(std::FILE* pStream)
{
#if defined(_WIN32)
    return _isatty(_fileno(pStream)) != 0;
#else
    return ::isatty(::fileno(pStream)) != 0;
#endif
}

void SetBinaryMode(std::FILE* pStream)
{
#if defined(_WIN32)
    _setmode(_fileno(pStream), _O_BINARY);
#else
    (void)pStream;
#endif
}

} // namespace NOs
} // namespace NMdx40To30
