#include "os/OsFaults.h"

// Built into every copy of the layer, but empty outside the test build.
#if defined(ROMDX_FAULT_INJECTION)

namespace NRoMDX30Writer {
namespace NOs {
namespace NFault {

namespace {

// One thread's injection: plain data, so that a call of the seam costs no
// allocation and no lock (a sweep also fails the calls of a forked child,
// which takes its thread's state along).
struct VState {
    bool active = false;
    VCall call = VCall::Open;
    std::uint64_t nth = 0; // 0: fail nothing
    int error = 0;
    bool injected = false;
    std::uint64_t seen[kCallKinds] = {};
    std::size_t nCalls = 0;
    VCall calls[VInjection::kMaxRecorded] = {};
};

thread_local VState tState;

} // namespace

int Hit(VCall call) noexcept
{
    VState& state = tState;
    if (!state.active) return 0;
    if (state.nCalls < VInjection::kMaxRecorded) state.calls[state.nCalls] = call;
    ++state.nCalls;
    const std::uint64_t n = ++state.seen[static_cast<std::size_t>(call)];
    if (call != state.call || n != state.nth) return 0;
    state.injected = true;
    return state.error;
}

const char* CallName(VCall call) noexcept
{
    switch (call) {
    case VCall::Open: return "open";
    case VCall::Write: return "write";
    case VCall::Read: return "read";
    case VCall::Sync: return "fsync";
    case VCall::SyncDirectory: return "fsync of a directory";
    case VCall::Rename: return "rename";
    case VCall::Owner: return "fchown";
    case VCall::Mode: return "fchmod";
    case VCall::Reserve: return "fallocate";
    case VCall::Truncate: return "ftruncate";
    case VCall::Status: return "stat";
    case VCall::AttributeList: return "flistxattr";
    case VCall::AttributeRead: return "fgetxattr";
    case VCall::AttributeWrite: return "fsetxattr";
    case VCall::MakeDirectory: return "mkdir";
    case VCall::Close: return "close";
    }
    return "?";
}

VInjection::VInjection() noexcept : VInjection(VCall::Open, 0, 0) {}

VInjection::VInjection(VCall call, std::uint64_t nth, int error) noexcept
{
    VState& state = tState;
    state = VState();
    state.active = true;
    state.call = call;
    state.nth = nth;
    state.error = error;
}

VInjection::~VInjection() { tState.active = false; }

std::size_t VInjection::Count() const noexcept { return tState.nCalls; }

VCall VInjection::At(std::size_t i) const noexcept { return tState.calls[i]; }

bool VInjection::Injected() const noexcept { return tState.injected; }

} // namespace NFault
} // namespace NOs
} // namespace NRoMDX30Writer

#endif
