#pragma once
// UTF-8 and the platform's wide text: paths reach the library as wide text,
// its log records come back as wide text. The conversion is the file layer's
// own, so a name that is not valid UTF-8 reaches the file system unchanged.
#include "os/OsText.h"

namespace NTools {

using NRoMDX30Writer::NOs::Utf8FromWide;
using NRoMDX30Writer::NOs::WideFromUtf8;

} // namespace NTools
