/*
 * Defines the class's virtual destructor out of line; no output happens here.
 */
#include "writers/protocol/VSubfunctionParameterWriter.h"

namespace NRoMDX30Writer {

VSubfunctionParameterWriter::~VSubfunctionParameterWriter() = default;

} // namespace NRoMDX30Writer
