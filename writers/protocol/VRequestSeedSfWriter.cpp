/*
 * Defines the destructor out of line; the class adds nothing else.
 */
#include "writers/protocol/VRequestSeedSfWriter.h"

namespace NRoMDX30Writer {

VRequestSeedSfWriter::~VRequestSeedSfWriter() = default;

} // namespace NRoMDX30Writer
