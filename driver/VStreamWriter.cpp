#define ROMDX30WRITER_DEFINING_EXPORTS
#include "RoMDX30Writer/VStreamWriter.h"

#include "driver/VWriteEngine.h"
#include "textout/VMdxSmartSerializer.h"
#include "xml/VMarkupElementWriter.h"
#include "xml/VMdxMarkupTokenWriter.h"
#include "xml/VMdxXMLLexicalMarkup.h"

#include <memory>
#include <mutex>
#include <vector>

namespace NRoMDX30Writer {

// Members are bound by pointer before the members pointed to are built; none
// uses another while being constructed. Destroyed in reverse order.
struct VStreamWriter::VParts {
    VParts() : elementWriter(&tokenWriter), tokenWriter(&lexicalMarkup, &serializer) {}

    NOrvaneUtil::NXml::VMarkupElementWriter elementWriter;
    VMdxMarkupTokenWriter tokenWriter;
    VMdxSmartSerializer serializer;
    VMdxXMLLexicalMarkup lexicalMarkup;
};

VStreamWriter::VStreamWriter() : mpParts(new VParts) {}

VStreamWriter::~VStreamWriter() { delete mpParts; }

namespace {

// The engine of the write running on this thread, if any.
thread_local VStreamWriter* tpCurrent = nullptr;

// Engines no write holds, for the next writes: a few, so that a burst of
// threads does not keep a burst of buffers.
constexpr std::size_t kIdleEngines = 8;

struct VIdleEngines {
    std::mutex mutex;
    std::vector<std::unique_ptr<VStreamWriter>> engines;
};

VIdleEngines& IdleEngines()
{
    // Never destroyed: a write on a thread that outlives static destruction
    // may still give its engine back.
    static VIdleEngines* const pIdle = new VIdleEngines;
    return *pIdle;
}

} // namespace

VStreamWriter& VStreamWriter::Instance()
{
    if (tpCurrent) return *tpCurrent;
    thread_local std::unique_ptr<VStreamWriter> pOwn;
    if (!pOwn) pOwn.reset(new VStreamWriter);
    return *pOwn;
}

NOrvaneUtil::NXml::VMarkupElementWriter& VStreamWriter::MEWriter() { return mpParts->elementWriter; }
VMdxMarkupTokenWriter& VStreamWriter::MTWriter() { return mpParts->tokenWriter; }
VMdxSmartSerializer& VStreamWriter::Serializer() { return mpParts->serializer; }

VWriteEngine::VWriteEngine() : mpEngine(nullptr), mpPrevious(tpCurrent)
{
    VIdleEngines& idle = IdleEngines();
    {
        const std::lock_guard<std::mutex> lock(idle.mutex);
        if (!idle.engines.empty()) {
            mpEngine = idle.engines.back().release();
            idle.engines.pop_back();
        }
    }
    if (!mpEngine) mpEngine = new VStreamWriter;
    tpCurrent = mpEngine;
}

VWriteEngine::~VWriteEngine()
{
    tpCurrent = mpPrevious;
    std::unique_ptr<VStreamWriter> pEngine(mpEngine);
    VIdleEngines& idle = IdleEngines();
    const std::lock_guard<std::mutex> lock(idle.mutex);
    if (idle.engines.size() < kIdleEngines) {
        try {
            idle.engines.push_back(std::move(pEngine));
        } catch (...) {
            // No room to keep it: it goes.
        }
    }
}

} // namespace NRoMDX30Writer
