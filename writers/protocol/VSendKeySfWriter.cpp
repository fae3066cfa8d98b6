/*
 * Defines the destructor out of line; the class adds nothing else.
 */
#include "writers/protocol/VSendKeySfWriter.h"

namespace NRoMDX30Writer {

VSendKeySfWriter::~VSendKeySfWriter() = default;

} // namespace NRoMDX30Writer
