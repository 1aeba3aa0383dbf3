#include "schematic/export/DxfExport.h"

#include "schematic/CCircuitDoc.h"
#include "schematic/export/CDxfTransform.h"

std::vector<CFileFilter> DxfFileFilters()
{
    return {{"DXF 파일 (*.dxf)", {"*.dxf"}}, {"모든 파일 (*.*)", {"*.*"}}};
}

CDxfTitleBlock MakeDxfTitleBlock(const CCircuitDoc& document)
{
    CDxfTitleBlock title;
    const CSize page = document.GetPageSize();
    title.m_dWidth = page.cx;
    title.m_dHeight = page.cy;
    // The document keeps drawing name, person's name, drawing number, affiliation, date.
    title.m_strTexts[CDxfTitleBlock::drawingName] = document.GetTitleText(0);
    title.m_strTexts[CDxfTitleBlock::personName] = document.GetTitleText(1);
    title.m_strTexts[CDxfTitleBlock::drawingNumber] = document.GetTitleText(2);
    title.m_strTexts[CDxfTitleBlock::affiliation] = document.GetTitleText(3);
    title.m_strTexts[CDxfTitleBlock::date] = document.GetTitleText(4);
    return title;
}

bool ExportSchematicToDxf(const CCircuitDoc& document, const std::string& path, IUserPrompt& prompt,
                          CDxfDrawing* written)
{
    const CSize page = document.GetPageSize();
    const double width = page.cx, height = page.cy;
    CDxfWriter writer(width, height);
    CDxfTransform transform;
    transform.SetSize(width, height);
    const CDxfTitleBlock title = MakeDxfTitleBlock(document);
    if (!writer.Create(path)) {
        prompt.MessageBox(kDxfOpenFailed, "", PromptButtons::ok, PromptIcon::none);
        return false;
    }
    bool ok = writer.WriteHeader();
    ok = writer.BeginBlocksSection() && ok;
    // The objects' own results tell of shapes with nothing to draw, not of a broken file; a call
    // the file refuses shows in the steps that follow.
    document.GetObjectTree().WriteDxfAll(writer, CRect(0, 0, page.cx, page.cy), &transform);
    ok = writer.EndSection() && ok;
    ok = writer.WriteEntities() && ok;
    ok = writer.WriteFrame(title) && ok;
    ok = writer.EndSection() && ok;
    ok = writer.Finish() && ok;
    if (!ok) {
        writer.GetFile().Discard();
        prompt.ShowError("'" + path + "' DXF 파일을 쓰지 못했습니다.");
        return false;
    }
    if (written)
        *written = writer.GetFile().GetDrawing();
    if (!writer.Close()) {
        prompt.ShowError("'" + path + "' DXF 파일을 쓰지 못했습니다.\n(" + writer.GetError() + ")");
        return false;
    }
    return true;
}

bool RunDxfExportCommand(const CCircuitDoc& document, IUserPrompt& prompt, const std::string& caption,
                         const std::string& folder, const std::string& name)
{
    // A name typed without an extension gets ".dxf", as every other save dialog of the program adds
    // its own; a CAD program would not recognise the file otherwise.
    const auto path = prompt.GetSaveFileName(caption, folder + (name.empty() ? std::string("noname") : name) + ".dxf",
                                             DxfFileFilters(), "dxf");
    if (!path)
        return false;
    return ExportSchematicToDxf(document, *path, prompt);
}
