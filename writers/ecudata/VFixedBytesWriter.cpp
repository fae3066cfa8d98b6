/*
 * Holds only the out-of-line destructor of a writer without operations.
 */
#include "writers/ecudata/VFixedBytesWriter.h"

namespace NRoMDX30Writer {

VFixedBytesWriter::~VFixedBytesWriter() = default;

} // namespace NRoMDX30Writer
