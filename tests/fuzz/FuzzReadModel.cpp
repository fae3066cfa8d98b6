// Fuzz target: the MDX 4.0 reader on any bytes, as a whole model and as a
// fragment, lenient and strict. It must give either a model or errors, never
// both and never neither, each error with a message; no crash, hang or leak.
#include "RoMDX40Model/VMdxReader.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz_read_model: %s\n", what.c_str());
    std::abort();
}

template <class TResult, class TObject>
void Check(const TResult& result, const TObject& pObject, const NMDX40::VMdxReaderOptions& options, const char* pWhat)
{
    if (!pObject == result.errors.empty()) Fail(std::string(pWhat) + ": a model and errors, or neither");
    if (result.errors.size() > options.nMaxErrors) Fail(std::string(pWhat) + ": more errors than the limit");
    for (const NMDX40::VMdxReadError& error : result.errors)
        if (error.message.empty()) Fail(std::string(pWhat) + ": an error without a message");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const char* pText = reinterpret_cast<const char*>(pData);
    for (bool strict : {false, true}) {
        NMDX40::VMdxReaderOptions options;
        options.strict = strict;
        const NMDX40::VMdxReader reader(options);
        const NMDX40::VMdxReadResult model = reader.ReadBuffer(pText, nSize, "fuzz.xml");
        Check(model, model.pModel, options, strict ? "strict model" : "model");
        const NMDX40::VMdxElementReadResult element = reader.ReadElementBuffer(pText, nSize, "fuzz.xml");
        Check(element, element.pElement, options, strict ? "strict fragment" : "fragment");
    }
    return 0;
}
