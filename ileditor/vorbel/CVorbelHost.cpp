/*
 * Puts windows and dialogs on top of the in-memory host. Without a message owner the message boxes
 * and selection dialogs leave the answer to CMemoryHost. Overrides that change a window's
 * variables let the base class work first and then refill the variable view from the host's
 * records. Names and messages are CP949 inside the host and are converted to UTF-8 for Qt and
 * back. A changed declaration follows one path: the lines using the name are checked, the old list
 * is saved, the variable is redeclared, and the undo step, the view and the file come last.
 */
#include "ileditor/vorbel/CVorbelHost.h"

#include "ileditor/vorbel/CFakePlc.h"
#include "ileditor/vorbel/CILEnvironment.h"
#include "ileditor/vorbel/CVorbelVariableListDialog.h"
#include "ileditor/vorbel/CVorbelVariableView.h"
#include "ileditor/vorbel/VorbelDeclarations.h"
#include "platform/text/CodePage.h"

#include "ileditor/files/ILRecords.h"
#include "ileditor/host/ILWindowState.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QInputDialog>
#include <QPushButton>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

// Cuts the status text into line, mode and key. "Ln 12INS\tF1" gives "Ln 12", "INS" and "F1";
// without a tab the key is empty.
CVorbelHost::LineStatus CVorbelHost::SplitLineStatus(std::string_view text)
{
    // The line part ends with the line number's digits; the mode follows straight after them. A
    // text without digits is all line part.
    const std::size_t firstDigit = text.find_first_of("0123456789");
    const std::size_t lineEnd =
        firstDigit == std::string_view::npos ? text.size() : text.find_first_not_of("0123456789", firstDigit);
    // When the text ends in its digits the search finds no end and returns npos, so the length is
    // capped at the size and the mode is left empty.
    std::string_view line = text.substr(0, std::min(lineEnd, text.size()));
    std::string_view mode = text.substr(line.size());
    std::string_view key;
    if (const std::size_t tab = mode.find('\t'); tab != std::string_view::npos) {
        key = mode.substr(tab + 1);
        mode = mode.substr(0, tab);
    }
    // Converting after the cut is sound because no byte of a two-byte CP949 character is a digit
    // or a tab; the cuts cannot fall inside a character.
    auto toUtf8 = [](std::string_view part) { return QString::fromStdString(Cp949ToUtf8(std::string(part))); };
    return {toUtf8(line), toUtf8(mode), toUtf8(key)};
}

void CVorbelHost::SetLineNumText(std::string_view text)
{
    CMemoryHost::SetLineNumText(text);
    // The base class has stored the whole text by now; the sink gets the three parts of the same
    // text.
    if (m_statusSink) {
        m_statusSink(SplitLineStatus(text));
    }
}

int CVorbelHost::ILMessageBox(int stringId, std::string_view text, std::string_view caption, unsigned style)
{
    if (!m_pMessageOwner)
        return CMemoryHost::ILMessageBox(stringId, text, caption, style);
    QMessageBox box(m_pMessageOwner);
    box.setWindowTitle(QString::fromStdString(Cp949ToUtf8(caption)));
    box.setText(QString::fromStdString(Cp949ToUtf8(text)));
    // The style packs two choices: bits 4 to 7 pick the icon and the low four bits the buttons. An
    // unknown icon shows none, and unknown buttons give a single OK.
    switch (style & 0xF0) {
    case kILMbIconStop: box.setIcon(QMessageBox::Critical); break;
    case kILMbIconQuestion: box.setIcon(QMessageBox::Question); break;
    case kILMbIconExclamation: box.setIcon(QMessageBox::Warning); break;
    case kILMbIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (style & 0x0F) {
    case kILMbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case kILMbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // Esc also ends in one of these cases: Qt takes Cancel where the box has it and No in a box
    // with Yes and No.
    switch (box.exec()) {
    case QMessageBox::Yes: return kILIdYes;
    case QMessageBox::No: return kILIdNo;
    case QMessageBox::Cancel: return kILIdCancel;
    default: return kILIdOk;
    }
}

int CVorbelHost::ShowILHelp(int context, QWidget* parent)
{
    // The base class decides whether there is help for the context. Its 0 is passed on before any
    // box is made, while without an owner the call still counts as answered.
    if (CMemoryHost::ShowILHelp(context, parent) == 0)
        return 0;
    if (!m_pMessageOwner)
        return 1;
    const HelpPage page = GetHelpPage(context);
    QMessageBox box(parent ? parent : m_pMessageOwner);
    box.setObjectName(QStringLiteral("vorbelHelp"));
    box.setWindowTitle(QString::fromUtf8("Vorbel 도움말 - ") + QString::fromStdString(page.title));
    box.setIcon(QMessageBox::Information);
    box.setText(QString::fromStdString(page.title));
    box.setInformativeText(QString::fromStdString(page.text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return 1;
}

// Shows the names as a fixed list and gives the row chosen through value. Returns 1 for a choice
// and 0 for a cancel or an empty list, in which case value is left as it was.
int CVorbelHost::ChooseFromList(QWidget* owner, const QString& title, const QString& label,
                                const std::vector<std::string>& names, std::uint32_t& value)
{
    QStringList items;
    for (const std::string& name : names)
        items << QString::fromStdString(name);
    if (items.isEmpty())
        return 0;
    bool ok = false;
    const QString chosen = QInputDialog::getItem(owner ? owner : m_pMessageOwner, title, label, items, 0, false, &ok);
    // The dialog returns text, not a row, so the row is looked up again. Of two equal names the
    // first is found.
    const auto row = ok ? items.indexOf(chosen) : -1;
    if (row < 0)
        return 0;
    value = static_cast<std::uint32_t>(row);
    return 1;
}

int CVorbelHost::ListFunDlg(ILWindowId view, QWidget* owner, std::uint32_t& value)
{
    if (!m_pMessageOwner)
        return CMemoryHost::ListFunDlg(view, owner, value);
    // The value handed back is a row of FunctionNames(), so the list must be shown in that order,
    // unsorted and unfiltered.
    return ChooseFromList(owner, QString::fromUtf8("함수 선택"), QString::fromUtf8("입력할 함수:"), FunctionNames(),
                          value);
}

int CVorbelHost::ListFBDlg(ILWindowId view, QWidget* owner, std::uint32_t& value, std::string_view instance)
{
    if (!m_pMessageOwner || AsksNothing())
        return CMemoryHost::ListFBDlg(view, owner, value, instance);
    // With an instance name the question is which block that name belongs to; without one it is
    // which block to call.
    const QString question = instance.empty() ? QString::fromUtf8("호출할 펑션 블록:")
                                              : QString::fromUtf8("'%1' 은(는) 어느 펑션 블록의 인스턴스입니까?")
                                                    .arg(QString::fromStdString(Cp949ToUtf8(std::string(instance))));
    return ChooseFromList(owner, QString::fromUtf8("펑션 블록 선택"), question, FunctionBlockNames(), value);
}

std::vector<std::string> CVorbelHost::KeywordChoices(std::uint32_t typeMask)
{
    std::vector<std::string> choices;
    const CILEnvironment* environment = GetEnvironment();
    if (!environment)
        return choices;
    // An input takes a keyword only as a constant of its type; the instruction words are none.
    const bool strict = gRIsStrictCompile() != 0;
    for (const std::string& word : environment->GetKeywords()) {
        const int type = environment->KeywordConstantType(word);
        // A negative type marks a word that is no constant. With strict compiling the word's own
        // type must be in the mask; otherwise the types of the same size count as well.
        if (type >= 0 && ((strict ? vartype_maskbit_make(type) : vartype_maskbit_make_samesize(type)) & typeMask) != 0)
            choices.push_back(word);
    }
    return choices;
}

int CVorbelHost::SelectKeywordDialog(std::uint32_t typeMask, std::string& keyword)
{
    if (!m_pMessageOwner || !GetEnvironment())
        return CMemoryHost::SelectKeywordDialog(typeMask, keyword);
    const std::vector<std::string> keywords = KeywordChoices(typeMask);
    // An empty list would look to the user like a cancelled dialog, so the reason is given in a
    // message.
    if (keywords.empty()) {
        ILMessageBox(0, Utf8ToCp949("이 입력에 쓸 수 있는 키워드가 없습니다."), "Vorbel", kILMbIconInformation);
        return 0;
    }
    // The same words in the same order, converted for display. The row picked here indexes the
    // CP949 list, from which the result is taken.
    std::vector<std::string> shown;
    for (const std::string& word : keywords)
        shown.push_back(Cp949ToUtf8(word));
    std::uint32_t row = 0;
    // The list belongs over the dialog that is open now. If none is, the null owner makes
    // ChooseFromList use the message owner.
    QWidget* owner = QApplication::activeModalWidget();
    if (ChooseFromList(owner, QString::fromUtf8("키워드 선택"), QString::fromUtf8("입력할 키워드:"), shown, row) != 1 ||
        row >= keywords.size())
        return 0;
    keyword = keywords[row];
    return 1;
}

CVorbelVariableView* CVorbelHost::GetVariableView(ILWindowId window) const
{
    // Null for a window with no view recorded; callers test for that.
    auto it = m_variableViews.find(window);
    return it == m_variableViews.end() ? nullptr : it->second.data();
}

QWidget* CVorbelHost::CreateVariableView(ILWindowId window, QWidget* parent)
{
    auto* view = new CVorbelVariableView(parent);
    // Filled through the reference because the view is not in the map yet, so RelistVariables
    // could not find it.
    ListVariables(window, *view);
    m_variableViews[window] = view;
    return view;
}

void CVorbelHost::RelistVariables(ILWindowId window)
{
    if (CVorbelVariableView* variables = GetVariableView(window))
        ListVariables(window, *variables);
}

int CVorbelHost::PasteSymbolTable(ILWindowId view, ILBlockId clip, int reserved, std::uint32_t position, int flags)
{
    // The base class changes the records first, since the view is refilled from them. The other
    // overrides below keep the same order.
    const int result = CMemoryHost::PasteSymbolTable(view, clip, reserved, position, flags);
    RelistVariables(view);
    return result;
}

void CVorbelHost::EndPasteSymbolTable(ILWindowId view, int kept)
{
    CMemoryHost::EndPasteSymbolTable(view, kept);
    RelistVariables(view);
}

int CVorbelHost::RemoveVariable(ILWindowId view, std::string_view name)
{
    const int removed = CMemoryHost::RemoveVariable(view, name);
    // Nothing was removed when the result is 0, so the view is left alone.
    if (removed)
        RelistVariables(view);
    return removed;
}

void CVorbelHost::UndoDeclarations(ILWindowId view)
{
    CMemoryHost::UndoDeclarations(view);
    RelistVariables(view);
}

void CVorbelHost::UndoPasteSymbolTable(ILWindowId view)
{
    CMemoryHost::UndoPasteSymbolTable(view);
    RelistVariables(view);
}

void CVorbelHost::ListVariables(ILWindowId window, CVorbelVariableView& view)
{
    // The variables the environment declared for the window (record array 1).
    constexpr std::int32_t kBlockInstance = 27;
    std::vector<std::string> names;
    const std::uint32_t count = MemCount(kVariableArray, window);
    // The bytes are read as ILVariableRecord only when the array says its records have that size.
    // Otherwise no names are collected and the view is emptied.
    if (count > 0 && MemRecordSize(kVariableArray, window) == sizeof(ILVariableRecord)) {
        const ILBlockId block = MemRead(kVariableArray, window, 0, count);
        const ILBlockView bytes = BlockLock(block);
        const CILEnvironment* environment = GetEnvironment();
        for (std::uint32_t i = 0; bytes.data && i < count; ++i) {
            const auto* record = bytes.data + std::size_t(i) * sizeof(ILVariableRecord);
            const auto variable = ILLoadRecord<ILVariableRecord>(record);
            const std::string name = ILGetText(variable.name);
            names.push_back(Cp949ToUtf8(name));
            // An instance has no one value: its members have, as a row naming one shows it.
            const int fb = variable.typeCode == kBlockInstance && environment
                               ? environment->FindFunctionBlock(ILGetText(variable.fbType))
                               : -1;
            if (fb < 0)
                continue;
            const CILEnvironment::FunctionBlock& members = environment->GetFunctionBlocks()[std::size_t(fb)];
            for (const auto* params : {&members.inputs, &members.outputs})
                for (const CILEnvironment::Param& param : *params)
                    names.push_back(Cp949ToUtf8(name + "." + param.name));
        }
        if (bytes.data)
            BlockUnlock(block);
    }
    // Set even when the list is empty, so that names no longer declared leave the view.
    view.SetNames(std::move(names));
}

// Lists what may stand as the operand. A mask of 0 asks for block instances by name; any other
// mask asks for variables of a fitting type and, unless the instruction stores, for fitting
// outputs of instances.
std::vector<CVorbelVariableListDialog::Row> CVorbelHost::OperandChoices(ILWindowId window, std::uint32_t typeMask,
                                                                        bool stores)
{
    constexpr std::int32_t kArray = 23;
    constexpr std::int32_t kBlockInstance = 27;
    constexpr std::int32_t kBlockOutput = 30;
    std::vector<CVorbelVariableListDialog::Row> rows;
    const CILEnvironment* environment = GetEnvironment();
    const std::vector<std::string> types = gRVarTypeString();
    // A code outside the type table is shown as its number instead of being used as an index.
    auto typeName = [&types](std::int32_t code) {
        return code >= 0 && static_cast<std::size_t>(code) < types.size() ? types[static_cast<std::size_t>(code)]
                                                                          : std::to_string(code);
    };
    // As the entry checks an operand's type: strictly, or by its size when the compile is not strict.
    const bool strict = gRIsStrictCompile() != 0;
    // A mask of 0 fits nothing, which keeps plain variables out when instances are asked for.
    auto fits = [&](std::uint32_t mask) { return typeMask != 0 && (mask & typeMask) != 0; };
    const std::uint32_t count = MemCount(kVariableArray, window);
    if (count == 0 || MemRecordSize(kVariableArray, window) != sizeof(ILVariableRecord))
        return rows;
    const ILBlockId block = MemRead(kVariableArray, window, 0, count);
    const ILBlockView bytes = BlockLock(block);
    for (std::uint32_t i = 0; bytes.data && i < count; ++i) {
        const auto variable = ILLoadRecord<ILVariableRecord>(bytes.data + std::size_t(i) * sizeof(ILVariableRecord));
        const std::string name = ILGetText(variable.name);
        const std::int32_t code = variable.typeCode;
        // Hidden names of the environment and the block outputs it lists for itself are no operands.
        if (name.empty() || name[0] == '^' || code == kBlockOutput || code == kArray)
            continue;
        // A plain variable is done with here; what follows deals with instances.
        if (code != kBlockInstance) {
            if (fits(strict ? vartype_maskbit_make(code) : vartype_maskbit_make_samesize(code)))
                rows.push_back({name, typeName(code)});
            continue;
        }
        const std::string blockType = ILGetText(variable.fbType);
        // The instance itself is wanted, so its row carries the block type and its outputs are not
        // looked at.
        if (typeMask == 0) {
            rows.push_back({name, blockType});
            continue;
        }
        if (stores)
            continue;
        const int fb = environment ? environment->FindFunctionBlock(blockType) : -1;
        if (fb < 0)
            continue;
        for (const CILEnvironment::Param& output : environment->GetFunctionBlocks()[std::size_t(fb)].outputs) {
            if (!fits(output.mask))
                continue;
            // The output carries a mask and no type code, so its type name is found by an equal
            // mask. An output whose mask covers several types equals none of the single ones and
            // keeps an empty type text.
            std::string outputType;
            for (const auto& [typeCode, type] : environment->GetTypes())
                if (type.mask == output.mask)
                    outputType = type.name;
            rows.push_back({name + "." + output.name, outputType});
        }
    }
    if (bytes.data)
        BlockUnlock(block);
    return rows;
}

int CVorbelHost::SelectVariableDialog(ILWindowId view, std::uint32_t typeMask, std::uint16_t arrayCount,
                                      std::string& name)
{
    if (!m_pMessageOwner)
        return CMemoryHost::SelectVariableDialog(view, typeMask, arrayCount, name);
    // Both the function and its result may be null; either way the word stays empty and counts as
    // no store.
    const char* instruction = m_entryFunctionName ? m_entryFunctionName() : nullptr;
    const std::string op = instruction ? instruction : "";
    // These four write to their operand, so OperandChoices leaves out the outputs of block
    // instances for them.
    const bool stores = op == "ST" || op == "STN" || op == "S" || op == "R";
    const std::vector<CVorbelVariableListDialog::Row> rows = OperandChoices(view, typeMask, stores);
    if (rows.empty()) {
        ILMessageBox(0,
                     Utf8ToCp949("이 연산자에 쓸 수 있는 변수가 이 프로그램에 없습니다.\n"
                                 "문장 입력란에 피연산자와 함께 입력하면 새 변수를 선언할 수 있습니다."),
                     "Vorbel", kILMbIconInformation);
        return 0;
    }
    CVorbelVariableListDialog dialog(
        rows, name, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_pMessageOwner);
    // A cancel leaves the caller's name untouched and returns 0, as the empty list above does.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    name = dialog.Chosen();
    return 1;
}

QString CVorbelHost::ListedValueText(ILWindowId window, const std::string& name)
{
    // A value needs both the PLC it is read from and the function that turns entries into text.
    // Without either the name is listed with no value.
    if (!m_pPlc || !m_valueText)
        return QString();
    // The view keeps UTF-8 names, while the host looks them up in CP949.
    const std::vector<ILMonitorEntry> entries = MonitorEntriesOf(window, Utf8ToCp949(name), *m_pPlc);
    if (entries.empty())
        return QString();
    return QString::fromStdString(Cp949ToUtf8(m_valueText(entries.data(), entries.size())));
}

// The types of the environment that meet the mask, arrays left out because an element is not
// itself an array here. A mask of 0 takes the remaining types without a test.
std::vector<CVorbelHost::Declaration> CVorbelHost::ElementChoices(std::uint32_t typeMask) const
{
    std::vector<Declaration> elements;
    if (const CILEnvironment* environment = GetEnvironment())
        for (const auto& [code, type] : environment->GetTypes())
            if (code != CVorbelDeclarationDialog::kArrayType && (typeMask == 0 || (type.mask & typeMask) != 0))
                elements.push_back({QString::fromStdString(Cp949ToUtf8(type.name)), code, {}});
    return elements;
}

// The mode decides the kind of choice: 3 gives block instances, 6 an array only, 7 single types
// only, and other modes single types followed by an array. The first entry matters, because the
// dialog opens with it selected.
std::vector<CVorbelHost::Declaration> CVorbelHost::DeclarationChoices(std::uint32_t typeMask, int varMode,
                                                                      std::uint16_t arrayCount) const
{
    std::vector<Declaration> choices;
    const CILEnvironment* environment = GetEnvironment();
    if (!environment)
        return choices;
    constexpr std::int32_t kBlockInstance = 27;
    constexpr int kInstanceMode = 3;
    constexpr int kArrayMode = 6;
    if (varMode == kInstanceMode) {
        // The call being written names its block: the instance is one of that block, chosen already
        // in the block list. Only without one (or with a block the environment lacks) are all offered.
        const auto& blocks = environment->GetFunctionBlocks();
        // -1 when no block is named and also when the environment does not know it; both cases
        // offer the whole list.
        const int called = GetFBKind().empty() ? -1 : environment->FindFunctionBlock(GetFBKind());
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (called < 0 || i == static_cast<std::size_t>(called))
                choices.push_back(
                    {QString::fromStdString(Cp949ToUtf8(blocks[i].name)), kBlockInstance, blocks[i].name});
        return choices;
    }
    // The elements are what the operand's type is checked against.
    const std::vector<Declaration> elements = ElementChoices(typeMask);
    constexpr int kIndexMode = 7;
    if (varMode == kIndexMode) {
        // A learner counts with an INT: it is proposed first where the environment has it.
        constexpr std::int32_t kInt = 6;
        choices = elements;
        // A stable partition moves INT to the front and keeps the others in their order: SINT,
        // INT, DINT becomes INT, SINT, DINT.
        std::stable_partition(choices.begin(), choices.end(), [](const Declaration& d) { return d.typeCode == kInt; });
        return choices;
    }
    if (varMode != kArrayMode)
        choices = elements;
    // Without an element type that meets the mask no array can be built, so none is offered. The
    // proposed count is the larger of 10 and what the line needs: 25 stays 25, and 4 becomes 10.
    if (!elements.empty())
        choices.push_back({QStringLiteral("ARRAY"),
                           CVorbelDeclarationDialog::kArrayType,
                           {},
                           std::max<std::int32_t>(CVorbelDeclarationDialog::kProposedCount, arrayCount),
                           elements.front().typeCode});
    return choices;
}

// Declares a name used in a line being entered. Returns kILIdOk once the variable exists and
// kILIdCancel when nothing was declared. The answer comes from the chooser function if one is set,
// else from the dialog.
int CVorbelHost::AddEditVariableDialog(ILWindowId view, std::string_view name, std::uint32_t typeMask,
                                       std::uint16_t arrayCount, int varMode)
{
    if ((!m_pMessageOwner && !m_chooseDeclaration) || AsksNothing())
        return CMemoryHost::AddEditVariableDialog(view, name, typeMask, arrayCount, varMode);
    const QString shown = QString::fromStdString(Cp949ToUtf8(std::string(name)));
    std::vector<Declaration> choices =
        varMode == 6 ? DeclarationChoices(typeMask, varMode, arrayCount) : DeclarationChoices(typeMask, varMode);
    // A name stored is proposed with the type of the value stored into it (LD 5, ADD 3, ST N: an INT).
    const char* instruction = m_entryFunctionName ? m_entryFunctionName() : nullptr;
    // Only a plain operand, mode 1, of ST or STN is treated so; for another instruction the
    // current result says nothing about the type of the name.
    if (varMode == 1 && instruction &&
        (std::string_view(instruction) == "ST" || std::string_view(instruction) == "STN")) {
        // A negative type means the result's type is not known, and the order stays. Otherwise the
        // matching type moves to the front, where the dialog selects it.
        if (const int stored = CurrentResultType(view); stored >= 0)
            std::stable_partition(choices.begin(), choices.end(),
                                  [stored](const Declaration& d) { return d.typeCode == stored; });
    }
    if (choices.empty()) {
        const std::string text =
            Utf8ToCp949(QString::fromUtf8("'%1' 변수가 선언되어 있지 않습니다.").arg(shown).toStdString());
        ILMessageBox(0, text, "Vorbel", kILMbIconStop);
        return kILIdCancel;
    }
    Declaration declaration;
    if (m_chooseDeclaration) {
        const int chosen = m_chooseDeclaration(shown, choices);
        // An index outside the list is the chooser's way to cancel.
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= choices.size())
            return kILIdCancel;
        declaration = choices[static_cast<std::size_t>(chosen)];
    } else {
        // An instance of the block whose call is being written is not asked for its block again.
        const bool known = varMode == 3 && choices.size() == 1;
        CVorbelDeclarationDialog dialog(shown, choices, ElementChoices(typeMask), known, m_pMessageOwner);
        if (dialog.exec() != QDialog::Accepted)
            return kILIdCancel;
        declaration = dialog.Chosen();
    }
    // A refused declaration ends as a cancel, before the name is noted for the entry or the view
    // is refilled.
    if (!DeclareVariable(view, name, 0, declaration.typeCode, declaration.fbType, declaration.arrayCount,
                         declaration.elementType))
        return kILIdCancel;
    NoteEntryDeclaration(view, name);
    RelistVariables(view);
    return kILIdOk;
}

// Replaces a declaration of the program, or removes it when there is no replacement. On false,
// brokenLines holds the rows that forbid the change; it is empty when the name is not the
// program's own or the new declaration failed.
bool CVorbelHost::ChangeDeclaration(ILWindowId window, std::string_view name,
                                    const std::optional<Declaration>& replacement,
                                    std::vector<std::uint32_t>& brokenLines)
{
    brokenLines.clear();
    const std::vector<VorbelDeclaration> own = OwnDeclarations(window);
    const auto current =
        std::find_if(own.begin(), own.end(), [&](const VorbelDeclaration& d) { return d.name == name; });
    if (current == own.end())
        return false;
    std::optional<VorbelDeclaration> next;
    if (replacement) {
        // Starting from the current declaration keeps its name and kind. Fields that do not belong
        // to the new type are cleared, so going from an ARRAY of 10 to an INT leaves a count of 0
        // and the comparison below sees no leftovers.
        next = *current;
        next->typeCode = replacement->typeCode;
        next->fbType = replacement->typeCode == 27 ? replacement->fbType : std::string();
        next->arrayCount = replacement->typeCode == CVorbelDeclarationDialog::kArrayType ? replacement->arrayCount : 0;
        next->elementType =
            replacement->typeCode == CVorbelDeclarationDialog::kArrayType ? replacement->elementType : 0;
    }
    // The type the name has already: nothing to change, nor to save or undo.
    if (next && next->typeCode == current->typeCode && next->fbType == current->fbType &&
        next->arrayCount == current->arrayCount && next->elementType == current->elementType)
        return true;
    // Asked before anything is touched, so a refusal leaves the variables as they were. The null
    // pointer asks what a removal would break.
    brokenLines = LinesBrokenBy(window, name, next ? &*next : nullptr);
    if (!brokenLines.empty())
        return false;
    const VorbelDeclaration before = *current;
    // Taken before the removal, because this is the list that undo has to bring back.
    const VariableList list = SaveVariableList(window);
    RemoveVariable(window, name);
    if (next &&
        !DeclareVariable(window, name, next->kind, next->typeCode, next->fbType, next->arrayCount, next->elementType)) {
        // The old declaration has already been removed, so it is declared again from the copy;
        // otherwise a failed change would lose the variable.
        DeclareVariable(window, name, before.kind, before.typeCode, before.fbType, before.arrayCount,
                        before.elementType);
        RelistVariables(window);
        return false;
    }
    // The change is a step of the program's history: Ctrl+Z takes it back before any line edit made
    // before it, so that no line comes back without the declaration it was entered under.
    AddDeclarationStep(window, list);
    RelistVariables(window);
    SaveIt(window);
    return true;
}

namespace {
// The text of a declaration as the printed variable list gives it ("INT", "TON", "ARRAY[0..3] OF INT").
QString VorbelDeclarationText(const CVorbelHost& host, const VorbelDeclaration& d)
{
    const std::vector<CVorbelHost::Declaration> elements = host.ElementChoices(0);
    auto typeName = [&](std::int32_t code) {
        // A type code that the environment does not list is shown as its number.
        for (const CVorbelHost::Declaration& e : elements)
            if (e.typeCode == code)
                return e.label;
        return QString::number(code);
    };
    if (d.typeCode == 27)
        return QString::fromStdString(Cp949ToUtf8(d.fbType));
    if (d.typeCode == CVorbelDeclarationDialog::kArrayType)
        return QString::fromStdString(VorbelArrayTypeText(d.arrayCount, typeName(d.elementType).toStdString()));
    return typeName(d.typeCode);
}
} // namespace

QString CVorbelHost::BrokenRowsText(const QString& shown, const QString& what, const std::vector<std::uint32_t>& rows)
{
    QStringList named;
    // Rows 3 and 7 become "행 3, 행 7" in the message.
    for (const std::uint32_t line : rows)
        named << QString::fromUtf8("행 %1").arg(line);
    return QString::fromUtf8("'%1' 을(를) 쓰는 행이 있어 %2 수 없습니다: %3\n그 행을 먼저 고치거나 지우십시오.")
        .arg(shown, what, named.join(QStringLiteral(", ")));
}

bool CVorbelHost::OfferDeclarationChange(ILWindowId window, const std::string& name)
{
    const std::vector<VorbelDeclaration> own = OwnDeclarations(window);
    const auto current =
        std::find_if(own.begin(), own.end(), [&](const VorbelDeclaration& d) { return d.name == name; });
    const QString shown = QString::fromStdString(Cp949ToUtf8(name));
    // The name is declared, but not among the program's own declarations, so there is nothing here
    // that may be changed.
    if (current == own.end()) {
        ILMessageBox(0,
                     Utf8ToCp949(QString::fromUtf8("'%1' 은(는) 환경이 모든 프로그램에 선언한 변수이므로 "
                                                   "이 프로그램에서 바꾸거나 지울 수 없습니다.")
                                     .arg(shown)
                                     .toStdString()),
                     "Vorbel", kILMbIconStop);
        return false;
    }
    // Every type, array and block a declaration of the program may have.
    std::vector<Declaration> choices = DeclarationChoices(0, 1);
    // Mode 1 offers types and the array but no blocks, so the blocks are added at the end.
    if (const CILEnvironment* environment = GetEnvironment())
        for (const auto& block : environment->GetFunctionBlocks())
            choices.push_back({QString::fromStdString(Cp949ToUtf8(block.name)), 27, block.name});
    CVorbelDeclarationDialog dialog(shown, choices, ElementChoices(0), false, m_pMessageOwner);
    Declaration was;
    was.typeCode = current->typeCode;
    was.fbType = current->fbType;
    was.arrayCount = current->arrayCount;
    was.elementType = current->elementType;
    dialog.OfferChange(was, VorbelDeclarationText(*this, *current));
    // A refused change says why over the dialog, which stays for another choice.
    dialog.SetCheck([&](int result) {
        const bool remove = result == CVorbelDeclarationDialog::kRemove;
        std::vector<std::uint32_t> broken;
        if (ChangeDeclaration(window, name, remove ? std::nullopt : std::optional<Declaration>(dialog.Chosen()),
                              broken))
            return true;
        ILMessageBox(
            0,
            Utf8ToCp949(
                BrokenRowsText(shown, QString::fromUtf8(remove ? "지울" : "그렇게 바꿀"), broken).toStdString()),
            "Vorbel", kILMbIconStop);
        return false;
    });
    const int result = dialog.exec();
    // Either result can only come after the check has agreed, so both mean success. A cancel gives
    // false.
    return result == QDialog::Accepted || result == CVorbelDeclarationDialog::kRemove;
}

// Declares a variable from the menu, its name typed by the user. True means that a declaration was
// made, or an existing one was changed, kept or removed; false means no window, no owner, a cancel
// or a failure.
bool CVorbelHost::DeclareByDialog(ILWindowId window)
{
    if (window == 0 || !m_pMessageOwner)
        return false;
    CVorbelDeclarationDialog dialog(QString(), DeclarationChoices(0, 1), ElementChoices(0), false, m_pMessageOwner);
    // The same dialog object is shown again after a refusal, so the name and type typed before are
    // still in it.
    while (dialog.exec() == QDialog::Accepted) {
        const std::string name = Utf8ToCp949(dialog.Name().toStdString());
        // The tests run in order: the form of the name, then the reserved words, then the names
        // already declared. A declared name is no error but leads on to the change dialog, whose
        // answer is returned.
        const bool plain = VorbelIsDeclarableName(name);
        QString refusal;
        if (!plain)
            refusal =
                QString::fromUtf8("'%1'은(는) 변수 이름으로 쓸 수 없습니다.\n글자나 '_'로 시작하고 글자, 숫자, '_'로 "
                                  "이루어진 19바이트 이내의 이름이어야 합니다.")
                    .arg(dialog.Name());
        else if (IsKeywordName(name))
            refusal =
                QString::fromUtf8("'%1'은(는) 언어의 예약어이므로 변수 이름으로 쓸 수 없습니다.").arg(dialog.Name());
        else if (SearchTable(window, name) >= 0)
            return OfferDeclarationChange(window, name);
        if (refusal.isEmpty()) {
            const Declaration declaration = dialog.Chosen();
            // Lines may use the name already (a program copied without its declarations): the fresh
            // declaration is checked against them as a change is.
            VorbelDeclaration fresh;
            fresh.name = name;
            fresh.typeCode = declaration.typeCode;
            fresh.fbType = declaration.typeCode == 27 ? declaration.fbType : std::string();
            fresh.arrayCount =
                declaration.typeCode == CVorbelDeclarationDialog::kArrayType ? declaration.arrayCount : 0;
            fresh.elementType =
                declaration.typeCode == CVorbelDeclarationDialog::kArrayType ? declaration.elementType : 0;
            const std::vector<std::uint32_t> broken = LinesBrokenBy(window, name, &fresh);
            if (broken.empty()) {
                // The list as it was without the new name; the history step made from it lets undo
                // take the declaration back.
                const VariableList list = SaveVariableList(window);
                if (!DeclareVariable(window, name, 0, fresh.typeCode, fresh.fbType, fresh.arrayCount,
                                     fresh.elementType))
                    return false;
                AddDeclarationStep(window, list);
                RelistVariables(window);
                SaveIt(window);
                return true;
            }
            // Names the rows in the way and goes back to the dialog, where another type may suit
            // them.
            refusal = BrokenRowsText(dialog.Name(), QString::fromUtf8("그렇게 선언할"), broken);
        }
        ILMessageBox(0, Utf8ToCp949(refusal.toStdString()), "Vorbel", kILMbIconStop);
    }
    return false;
}

std::intptr_t CVorbelHost::SendToVariableView(ILWindowId window, std::uint32_t msg, std::intptr_t wParam,
                                              std::intptr_t lParam)
{
    (void)wParam, (void)lParam;
    CVorbelVariableView* view = GetVariableView(window);
    if (!view)
        return 0;
    // Monitoring start and new values show the window's variables with their values; the end leaves
    // the names without values.
    if ((msg == 0x465 || msg == 0x468) && m_pPlc)
        view->Refresh([this, window](const std::string& name) { return ListedValueText(window, name); });
    else if (msg == 0x466)
        view->ClearValues();
    // A window with a view answers 1 to every message, also to those it does nothing for; 0 means
    // that there is no view.
    return 1;
}

// Does the environment's part when the editor reports a step. The tests are separate and most fall
// through to the 1 at the end; a 0 is returned early where a file could not be written or the
// action's data could not be set up. An action kind of 0 marks a window that holds a program.
int CVorbelHost::EnvironmentCall(Call call, ILWindowId window, std::intptr_t arg)
{
    (void)arg;
    // A window that ends or reads its program again starts its undo history anew.
    if (call == Call::DestoryHistory)
        DestroyUndoHistory(window);
    // A window built on a source of the function library shows it as one from the start.
    if (call == Call::InitialBuild && MyGetWindowLong(window, kILSlotActionKind) == 0)
        MarkLibrarySource(window);
    // A program typed into a window opened on a name that has no file yet gets its file at the first
    // save, header and all, as the environment makes a new program's file; an existing file keeps
    // its header.
    if (call == Call::ProgramFileHeaderWrite && MyGetWindowLong(window, kILSlotActionKind) == 0) {
        const std::string path = ProgramPathOf(window);
        // A file is made only when the error is that it does not exist. With another error, such
        // as a denied folder, something may be there, so nothing is written.
        struct stat st {};
        if (!path.empty() && ::stat(path.c_str(), &st) != 0 && errno == ENOENT &&
            WriteProgramFileHeader(path, false) == 0) {
            ILMessageBox(0, Utf8ToCp949("프로그램 파일을 만들 수 없습니다.\n" + path), "Vorbel", kILMbIconStop);
            return 0;
        }
    }
    // The program's own declarations are saved with it, beside it; an action's variables are its SFC
    // program's, and a timed backup holds the lines only.
    if (call == Call::DecPartSave && arg == 0 && window == m_declarationsWritten) {
        // The mark holds for one save: it is cleared here, and the next save of this window writes
        // the declarations again.
        m_declarationsWritten = 0;
        return 1;
    }
    if (call == Call::DecPartSave && arg == 0 && MyGetWindowLong(window, kILSlotActionKind) == 0 &&
        !SaveProgramDeclarations(window))
        return 0;
    if (call == Call::ZoomInfActivate && m_pendingAction) {
        const PendingAction& action = *m_pendingAction;
        // The comparison is "or equal" so that at least one byte of each field stays unwritten
        // after the text: a field of 8 bytes takes at most 7.
        if (action.name.size() >= kILActionNameWidth || action.file.size() >= kILActionFileWidth)
            return 0;
        const ILBlockId block = BlockAlloc(kILActionBlockSize);
        const ILBlockView bytes = BlockLock(block);
        if (!bytes.data) {
            BlockFree(block);
            return 0;
        }
        ILPutU32(bytes.data + kILActionOwnerOffset, action.owner);
        std::memcpy(bytes.data + kILActionNameOffset, action.name.data(), action.name.size());
        std::memcpy(bytes.data + kILActionFileOffset, action.file.data(), action.file.size());
        std::error_code error;
        const auto length = std::filesystem::file_size(action.file, error);
        // A file whose size cannot be read, for example one not made yet, is entered with length 0
        // and does not stop the window.
        ILPutU32(bytes.data + kILActionLengthOffset, error ? 0u : static_cast<std::uint32_t>(length));
        BlockUnlock(block);
        // The slots are set after the block is filled and unlocked. A failure above leaves them
        // alone, so ActionBlockOf does not find a half-made block.
        MySetWindowLong(window, kILSlotActionKind, 1);
        MySetWindowLong(window, kILSlotActionInfo, block);
    }
    return 1;
}

// Tells the user itself when the write fails; the caller needs only the false to end its save with
// 0.
bool CVorbelHost::SaveProgramDeclarations(ILWindowId window)
{
    std::string error;
    if (SaveDeclarations(window, ProgramPathOf(window), error))
        return true;
    ILMessageBox(0, Utf8ToCp949("변수 선언을 저장할 수 없습니다.\n" + error), "Vorbel", kILMbIconStop);
    return false;
}

ILBlockId CVorbelHost::ActionBlockOf(ILWindowId window)
{
    // The info slot is read only for a window marked as an action; for a program the answer is 0,
    // no block.
    return MyGetWindowLong(window, kILSlotActionKind) != 0 ? MyGetWindowLong(window, kILSlotActionInfo) : 0;
}

std::string CVorbelHost::ToTimeSaveFileName(std::string_view path)
{
    // An empty path stays empty, so that no file named just ".time" comes about. Otherwise the
    // ending is added after the old one: "motor.src" becomes "motor.src.time".
    if (path.empty())
        return std::string();
    return std::string(path) + ".time";
}
