#include "driver/VRoMDX30WriterImpl.h"

#include "driver/LayoutStrings.h"
#include "driver/OutputDirectory.h"
#include "os/OsFileSystem.h"
#include "RoMDX30Writer/VStreamWriter.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "textout/TextConv.h"
#include "textout/VMdxSmartSerializer.h"
#include "writers/root/VMdxWriter.h"
#include "xml/MdxEscape.h"
#include "xml/VMdxMarkupTokenWriter.h"

#include <cstring>
#include <mutex>
#include <string>

namespace NRoMDX30Writer {

namespace {

constexpr std::int32_t kUtf8 = 2;

// The engine, the layout strings and the conversion buffers are process-wide:
// writes from several threads take turns.
std::mutex& WriteMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool WriteBytes(NOs::VOutputFile& file, const char* pText)
{
    return file.Write(pText, std::strlen(pText));
}

bool WriteFileComment(NOs::VOutputFile& file, const std::wstring& comment)
{
    // Escaped like an element comment, so "--" inside cannot end it early.
    const std::wstring escaped = NOrvaneUtil::NXml::NMdxEscape::CommentText(comment.c_str());
    char* pStart = nullptr;
    char* pEnd = nullptr;
    bool ok = WriteBytes(file, "<!-- ");
    if (NOrvaneUtil::NTextConv::WideToUtf8(escaped.data(), escaped.data() + escaped.size(), pStart, pEnd) > 0)
        ok = file.Write(pStart, static_cast<std::size_t>(pEnd - pStart)) && ok;
    return WriteBytes(file, " -->\n\n") && ok;
}

// The collected document is needed only until it is in the file: a large
// one's storage goes back when Write ends, however it ends. While Write
// runs, the document holds its line ends as the file does (CR LF), so that
// it goes to the file as it stands.
class VReleaseDocumentAtEnd {
public:
    explicit VReleaseDocumentAtEnd(VMdxSmartSerializer& serializer) : mSerializer(serializer)
    {
        mSerializer.SetLineFeedsAsCrLf(true);
    }
    ~VReleaseDocumentAtEnd()
    {
        mSerializer.ReleaseStorage();
        mSerializer.SetLineFeedsAsCrLf(false);
    }
    VReleaseDocumentAtEnd(const VReleaseDocumentAtEnd&) = delete;
    VReleaseDocumentAtEnd& operator=(const VReleaseDocumentAtEnd&) = delete;

private:
    VMdxSmartSerializer& mSerializer;
};

// The root's comment goes to the head of the file, so the root writer must
// not see it; it is the caller's and comes back however Write ends.
class VLentRootComment {
public:
    explicit VLentRootComment(NMDX40::VMdx& model)
        : mModel(model), mHad(model.HasComment()), mComment(model.GetComment())
    {
        mModel.ClearComment();
    }
    ~VLentRootComment()
    {
        if (mHad) mModel.SetComment(std::move(mComment));
    }
    VLentRootComment(const VLentRootComment&) = delete;
    VLentRootComment& operator=(const VLentRootComment&) = delete;
    const std::wstring& Text() const { return mComment; }

private:
    NMDX40::VMdx& mModel;
    bool mHad;
    std::wstring mComment;
};

// The collected document to the file: its line ends are already CR LF.
class VDocumentBytesToFile final : public NOrvaneUtil::IByteSink {
public:
    explicit VDocumentBytesToFile(NOs::VOutputFile& file) : mFile(file) {}
    bool Write(const char* pBytes, std::size_t nBytes) override { return mFile.WriteAsIs(pBytes, nBytes); }

private:
    NOs::VOutputFile& mFile;
};

} // namespace

VWriteOutcome& ThisThreadWriteOutcome()
{
    thread_local VWriteOutcome outcome;
    return outcome;
}

WriteResult VRoMDX30WriterImpl::Write(NMDX40::VMdx& model, const wchar_t* path, int layout)
{
    std::lock_guard<std::mutex> lock(WriteMutex());
    VWriteOutcome& outcome = ThisThreadWriteOutcome();
    outcome = VWriteOutcome();

    ApplyLayoutMode(layout);
    VStreamWriter& engine = VStreamWriter::Instance();
    engine.Serializer().Reset();
    const VReleaseDocumentAtEnd releaseDocument(engine.Serializer());
    // A previous document left unbalanced by an exception must not indent this one.
    engine.MTWriter().Reset();

    const VLentRootComment lent(model);
    const std::wstring& comment = lent.Text();

    try {
        VMdxWriter().Write(model);
    } catch (...) {
        // A model the engine cannot write (nested too deep, or memory ran
        // out) leaves no half document behind for the next Write.
        engine.Serializer().Reset();
        engine.MTWriter().Reset();
        throw;
    }

    outcome.nElements = engine.MTWriter().GetElementCount();

    EnsureOutputDirectory(path);
    NOs::VOutputFile file;
    if (!file.Open(path)) {
        outcome.reason = file.FailureReason();
        return FileNotOpened;
    }

    VMdxSmartSerializer& serializer = engine.Serializer();
    serializer.RequestEncoding(kUtf8);
    bool ok = WriteBytes(file, "<?xml version='1.0' encoding='UTF-8' standalone='no'?>\n\n");
    if (!comment.empty()) ok = WriteFileComment(file, comment) && ok;
    VDocumentBytesToFile documentBytes(file);
    ok = serializer.WriteToStream(documentBytes) && ok;
    ok = file.Commit() && ok;
    outcome.nBytes = file.BytesWritten();
    if (!ok) {
        outcome.reason = file.FailureReason();
        if (outcome.reason.empty()) outcome.reason = "the document could not be converted to UTF-8";
        return FileNotWritten;
    }
    outcome.warnings = file.Warnings();
    return DocumentWritten;
}

} // namespace NRoMDX30Writer
