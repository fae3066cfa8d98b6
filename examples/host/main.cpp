// A host program: builds a small ECU description in code (or reads one from
// an MDX 4.0 file), writes it as an MDX 3.0 file and checks the result.
//   host OUTPUT.xml [INPUT.mdx40.xml]
#include <RoMDX30Writer/IRoMDX30Writer.h>
#include <RoMDX40Model/MdxModel.h>
#include <RoMDX40Model/VMdxReader.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void BuildModel(NMDX40::VMdx& model)
{
    model.SetVersion(L"3.0");
    model.MakeAdministration().MakeEcuNameCollection().Add().SetName(L"Door Module");

    NMDX40::VService& service = model.MakeProtocol().MakeApplicationLayer().MakeServiceCollection().Add();
    service.SetId(L"svc_read");
    service.SetSessionRefs(L"ses_default");
    service.SetName(L"ReadDataByIdentifier");
    service.SetNumber(0x22);

    NMDX40::VEcuData& ecuData = model.MakeEcuData();
    NMDX40::VDid& did = ecuData.MakeDidCollection().Add();
    did.SetId(L"did_window");
    did.SetNumber(0x4A10);
    did.SetName(L"Window position");
    NMDX40::VSubField& position = did.MakeSubField().Add();
    position.SetName(L"Position");
    position.SetLeastSigBit(0);
    position.SetMostSigBit(7);

    NMDX40::VDiagnosticTroubleCodes& dtcs = ecuData.MakeDiagnosticTroubleCodes();
    NMDX40::VDtc& dtc = dtcs.MakeDtc().Add();
    dtc.SetNumber(0x912345);
    dtc.SetDescription(L"Window motor circuit open");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: host OUTPUT.xml [INPUT.mdx40.xml]\n");
        return 2;
    }
    std::unique_ptr<NMDX40::VMdx> pModel;
    if (argc == 3) {
        NMDX40::VMdxReadResult read = NMDX40::VMdxReader().ReadFile(argv[2]);
        for (const NMDX40::VMdxReadError& error : read.errors)
            std::fprintf(stderr, "%s: error\n", error.ToString().c_str());
        if (!read.pModel) return 1;
        pModel = std::move(read.pModel);
    } else {
        pModel = std::make_unique<NMDX40::VMdx>();
        BuildModel(*pModel);
    }

    const std::string path = argv[1];
    const std::wstring widePath(path.begin(), path.end());
    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    const NRoMDX30Writer::WriteResult result = pWriter->Write(*pModel, widePath.c_str(), NRoMDX30Writer::LayoutIndented);
    DestroyRoMDX30Writer(pWriter);

    if (result != NRoMDX30Writer::DocumentWritten) {
        std::fprintf(stderr, "%s: error: not written (result %d)\n", path.c_str(), static_cast<int>(result));
        return 1;
    }
    std::printf("%s written\n", path.c_str());
    return 0;
}
