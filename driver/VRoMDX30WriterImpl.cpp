#include "driver/VRoMDX30WriterImpl.h"

#include "driver/LayoutStrings.h"
#include "driver/OutputDirectory.h"
#include "driver/VWriteEngine.h"
#include "os/OsFileSystem.h"
#include "os/OsPaths.h"
#include "report/VDowngradeObserver.h"
#include "RoMDX30Writer/WriteDocument.h"
#include "RoMDX30Writer/VStreamWriter.h"
#include "RoMDX30Writer/WriteOutcome.h"
#include "RoMDX40Model/MdxModel.h"
#include "textout/TextConv.h"
#include "textout/VMdxSmartSerializer.h"
#include "writers/root/VMdxWriter.h"
#include "xml/MdxEscape.h"
#include "xml/VMdxMarkupTokenWriter.h"

#include <cstdint>
#include <string>

namespace NRoMDX30Writer {

namespace {

constexpr std::int32_t kUtf8 = 2;

// The head of every document: the XML declaration and, when the root has a
// comment, the file comment, each followed by an empty line. Put where the
// document begins, so that it goes out with the document's first piece.
void WriteHead(VMdxSmartSerializer& serializer, const std::wstring& comment)
{
    serializer.RequestEncoding(kUtf8);
    serializer.WriteNarrowString("<?xml version='1.0' encoding='UTF-8' standalone='no'?>\n\n");
    if (comment.empty()) return;
    // Escaped like an element comment, so "--" inside cannot end it early.
    const std::wstring escaped = NOrvaneUtil::NXml::NMdxEscape::CommentText(comment.c_str());
    serializer.WriteNarrowString("<!-- ");
    serializer.GetCollectedTextBuffer().append(escaped);
    serializer.WriteNarrowString(" -->\n\n");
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

// The document's bytes to the file: their line ends are already CR LF.
class VDocumentBytesToFile final : public NOrvaneUtil::IByteSink {
public:
    explicit VDocumentBytesToFile(NOs::VOutputFile& file) : mFile(file) {}
    bool Write(const char* pBytes, std::size_t nBytes) override { return mFile.WriteAsIs(pBytes, nBytes); }

private:
    NOs::VOutputFile& mFile;
};

// The document's bytes to a host's sink, counted.
class VDocumentBytesToSink final : public NOrvaneUtil::IByteSink {
public:
    explicit VDocumentBytesToSink(NRoMDX30Writer::IByteSink& sink) : mSink(sink) {}
    bool Write(const char* pBytes, std::size_t nBytes) override
    {
        if (!mSink.Write(pBytes, nBytes)) return false;
        mnBytes += nBytes;
        return true;
    }
    std::uint64_t Bytes() const { return mnBytes; }

private:
    NRoMDX30Writer::IByteSink& mSink;
    std::uint64_t mnBytes = 0;
};

// Bytes nobody is to have: the walk of a document whose file could not be
// opened still runs, for what it logs, but holds no document.
class VNoBytes final : public NOrvaneUtil::IByteSink {
public:
    bool Write(const char*, std::size_t) override { return true; }
};

// The document goes to the file while it is made where the file is replaced
// through a temporary file in a directory that exists: a regular file, or a
// new one. Elsewhere (a directory to be made, a device or stream written in
// place) it is collected first and the file opened afterwards.
bool IsStreamedTo(const wchar_t* pPath)
{
    if (!pPath || !*pPath) return false;
    const NOs::VPathMeaning meaning = NOs::ResolvePath(pPath);
    if (meaning.kind == NOs::VPathMeaning::VKind::RegularFile) return true;
    return meaning.kind == NOs::VPathMeaning::VKind::Missing && meaning.rest.find('/') == std::string::npos;
}

// One walk of the model through the engine of this write: the engine set for
// the layout, the root's comment lent, the head and then the document into
// the serializer (each full piece into `pStream` as it fills, when given).
class VDocumentWalk {
public:
    VDocumentWalk(NMDX40::VMdx& model, int layout)
        : mEngine(mScope.Engine()), mPrepared(mEngine, layout), mReleaseDocument(mEngine.Serializer()), mLent(model)
    {
    }

    VMdxSmartSerializer& Serializer() { return mEngine.Serializer(); }

    // With pReport, the downgrade report of the model is made in the same walk.
    void Run(NMDX40::VMdx& model, NOrvaneUtil::IByteSink* pStream, NReport::VDowngradeObserver* pReport = nullptr)
    {
        VMdxSmartSerializer& serializer = mEngine.Serializer();
        serializer.StreamInto(pStream);
        WriteHead(serializer, mLent.Text());
        try {
            if (pReport)
                pReport->RunWhileWriting(model, [&model] { VMdxWriter().Write(model); });
            else
                VMdxWriter().Write(model);
        } catch (...) {
            // A model the engine cannot write (nested too deep, or memory ran
            // out) leaves no half document behind in the engine.
            serializer.Reset();
            mEngine.MTWriter().Reset();
            throw;
        }
        ThisThreadWriteOutcome().nElements = mEngine.MTWriter().GetElementCount();
    }

private:
    // The engine as a new document needs it: its layout strings set, the
    // text of the last one gone, level 0 (an engine left unbalanced by an
    // exception must not indent this document).
    struct VPrepared {
        VPrepared(VStreamWriter& engine, int layout)
        {
            ApplyLayoutMode(layout, engine.MTWriter().Layout());
            engine.Serializer().Reset();
            engine.MTWriter().Reset();
        }
    };

    VWriteEngine mScope;
    VStreamWriter& mEngine;
    VPrepared mPrepared;
    VReleaseDocumentAtEnd mReleaseDocument;
    VLentRootComment mLent;
};

} // namespace

VWriteOutcome& ThisThreadWriteOutcome()
{
    thread_local VWriteOutcome outcome;
    return outcome;
}

WriteResult VRoMDX30WriterImpl::Write(NMDX40::VMdx& model, const wchar_t* path, int layout)
{
    VWriteOutcome& outcome = ThisThreadWriteOutcome();
    outcome = VWriteOutcome();
    VDocumentWalk walk(model, layout);

    NOs::VOutputFile file;
    VDocumentBytesToFile toFile(file);
    const bool streamed = IsStreamedTo(path);
    if (streamed && !file.Open(path)) {
        VNoBytes nowhere;
        walk.Run(model, &nowhere);
        outcome.reason = file.FailureReason();
        return FileNotOpened;
    }
    walk.Run(model, streamed ? &toFile : nullptr);
    if (!streamed) {
        // A directory that could not be made says why the file cannot be opened.
        const int notMade = EnsureOutputDirectory(path);
        if (!file.Open(path)) {
            outcome.reason = notMade != 0 ? NOs::ReasonText(notMade) : file.FailureReason();
            return FileNotOpened;
        }
    }
    bool ok = walk.Serializer().WriteToStream(toFile);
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

WriteResult WriteDocumentInto(NMDX40::VMdx& model, IByteSink& sink, int layout, VDowngradeCheck* pCheck,
                              std::size_t nMaxKept)
{
    VWriteOutcome& outcome = ThisThreadWriteOutcome();
    outcome = VWriteOutcome();
    VDocumentWalk walk(model, layout);
    VDocumentBytesToSink toSink(sink);
    if (pCheck) {
        pCheck->findings.clear();
        NReport::VDowngradeObserver report(pCheck->findings, nMaxKept);
        walk.Run(model, &toSink, &report);
        pCheck->nNotKept = report.NotKept();
    } else {
        walk.Run(model, &toSink);
    }
    const bool ok = walk.Serializer().WriteToStream(toSink);
    outcome.nBytes = toSink.Bytes();
    if (!ok) {
        outcome.reason = "the sink refused the document";
        return FileNotWritten;
    }
    return DocumentWritten;
}

} // namespace NRoMDX30Writer
