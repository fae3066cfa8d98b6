#include "bench/ReaderBench.h"

namespace NBench {

VReaderFigures MeasureReader(const NMDX40::VMdx&, const std::string&, int)
{
    VReaderFigures figures;
    figures.note = "not measured: the MDX 4.0 reader and writer (VMdxReader, VMdx40XmlWriter) are not built yet";
    return figures;
}

} // namespace NBench
