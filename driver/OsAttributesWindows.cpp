#include "driver/OsAttributes.h"

namespace NRoMDX30Writer {
namespace NOs {

// Windows files have no attributes of this kind: what a replaced file keeps
// there is decided where the new file is moved over it.
VAttributeCopy CopyExtendedAttributes(int, int) { return VAttributeCopy(); }

} // namespace NOs
} // namespace NRoMDX30Writer
