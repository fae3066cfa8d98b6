// Builds a small ECU description in code and writes it as an MDX 3.0 file:
// the shortest path from a host program to a document.
#include "RoMDX30Writer/IRoMDX30Writer.h"
#include "RoMDX40Model/MdxModel.h"

#include <cstdio>
#include <string>

// Fills a model in memory, writes it once and reports through the exit code: 0 for a written
// document, 2 for a bad command line, 3 for a failed write.
int main(int argc, char** argv)
{
    // A single argument that starts with a dash counts as an unknown option, so "--help" ends in
    // the usage text and an output path cannot begin with '-'.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: mdx30-sample [OUTPUT.xml]   (default out/sample.mdx30.xml)\n");
        return 2;
    }
    const std::string path = argc > 1 ? argv[1] : "out/sample.mdx30.xml";

    NMDX40::VMdx model;
    model.SetVersion(L"3.0");
    model.SetComment(L"Sample ECU built in code");

    // The setters work through references into the model, so nothing has to be handed back to it
    // before the write.
    NMDX40::VAdministration& administration = model.MakeAdministration();
    administration.MakeEcuNameCollection().Add().SetName(L"Body Controller");
    NMDX40::VDocument& document = administration.MakeDocumentCollection().Add();
    document.SetId(L"doc_spec");
    document.SetName(L"Diagnostic specification");
    document.SetPublisher(L"Vehicle Engineering");
    document.SetVersion(L"1.2");

    NMDX40::VApplicationLayer& application = model.MakeProtocol().MakeApplicationLayer();
    NMDX40::VSession& session = application.MakeSessionCollection().Add();
    session.SetId(L"ses_default");
    session.SetName(L"Default session");
    session.SetNumber(0x01);
    NMDX40::VService& service = application.MakeServiceCollection().Add();
    service.SetId(L"svc_read_did");
    // Repeats the text of the session's ID above; the two strings must change together or the
    // service refers to no session.
    service.SetSessionRefs(L"ses_default");
    service.SetName(L"ReadDataByIdentifier");
    service.SetNumber(0x22);

    NMDX40::VDid& did = model.MakeEcuData().MakeDidCollection().Add();
    did.SetId(L"did_speed");
    did.SetNumber(0xF40D);
    did.SetName(L"Vehicle speed");
    NMDX40::VSubField& field = did.MakeSubField().Add();
    field.SetName(L"Speed");
    // Bits 0 to 7 make the field 7 - 0 + 1 = 8 bits wide.
    field.SetLeastSigBit(0);
    field.SetMostSigBit(7);

    model.MakeNoteCollection().Add().SetDescription(L"Values are examples & placeholders.");

    NRoMDX30Writer::IRoMDX30Writer* pWriter = CreateRoMDX30Writer();
    // Widens char by char without decoding: the 20 characters of the default path become 20 wide
    // ones.
    const std::wstring widePath(path.begin(), path.end());
    const NRoMDX30Writer::WriteResult result = pWriter->Write(model, widePath.c_str(), NRoMDX30Writer::LayoutIndented);
    // The factory's object goes back through its matching function before the result is tested, so
    // both exits below have released it.
    DestroyRoMDX30Writer(pWriter);

    if (result != NRoMDX30Writer::DocumentWritten) {
        std::fprintf(stderr, "%s: error: could not write the document (result %d)\n", path.c_str(), static_cast<int>(result));
        return 3;
    }
    std::printf("wrote %s\n", path.c_str());
    return 0;
}
