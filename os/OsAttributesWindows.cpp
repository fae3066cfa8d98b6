#include "os/OsAttributes.h"

namespace NRoMDX30Writer {
namespace NOs {

// The output file moves the new file over the old one by name, after both
// handles are closed: what the replaced file keeps here (its security, its
// streams) is decided there, not by descriptors.
VAttributeCopy CopyExtendedAttributes(int, int) { return VAttributeCopy(); }

} // namespace NOs
} // namespace NRoMDX30Writer
