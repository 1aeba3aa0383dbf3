// zarvo_partpics: draws the part pictures from their Lua descriptions.
//
//   zarvo_partpics --kinds DIR --lib DIR --out DIR [--stamp FILE]
//       every picture "<stem>_<NN>.kgb" of every part kind whose script DIR/<stem>.lua exists, at the
//       size of the kind's row, written as GIF into the out folder (the install folder's data folder);
//       the stamp file is touched after the last picture.
//   zarvo_partpics --preview SCRIPT --size WxH --pictures 0,1,2 --out DIR [--lib DIR] [--kind N]
//                  [--terminals x,y,x,y,...]
//       the named pictures of one script as PNG files, for a kind without a row yet (or with the row
//       of kind N), so a picture can be looked at while it is drawn; "<stem>_preview.png" shows them
//       side by side at twice the size on a tinted ground (white is transparent).
#include "content/parts/gen/CPartPictureScript.h"
#include "content/parts/gen/GifWriter.h"
#include "content/parts/gen/PartPictureRow.h"
#include "content/parts/gen/PictureQuantiser.h"
#include "wiring/parts/PartKindTable.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "zarvo_partpics: %s\n", message.c_str());
    return 1;
}

// Splits "<stem>_<NN>.kgb"; false for another form.
bool SplitPictureName(const std::string& name, std::string& stem, int& number)
{
    // The last underscore separates the number, so a stem may hold underscores of its own.
    const auto underscore = name.rfind('_');
    // The shortest tail is an underscore, one digit and ".kgb", six characters. Testing this
    // length first also keeps the size minus 4 from wrapping below zero.
    if (underscore == std::string::npos || name.size() < underscore + 6 || name.compare(name.size() - 4, 4, ".kgb"))
        return false;
    // The 5 taken off is the underscore plus the extension: "relay_07.kgb" has 12 characters and
    // its underscore at 5, which leaves 2 characters, "07", read as 7.
    const std::string digits = name.substr(underscore + 1, name.size() - underscore - 5);
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    stem = name.substr(0, underscore);
    number = std::stoi(digits);
    return true;
}

// Appends the numbers of a comma-separated list to out without clearing it, so callers empty a
// used list first. On false, out may already hold the items before the bad one.
bool ParseNumbers(const std::string& text, std::vector<int>& out)
{
    std::size_t pos = 0;
    // The test is <= so that a trailing comma is seen as an empty last item and refused: for
    // "1,2," pos reaches 4, the size of the text.
    while (pos <= text.size()) {
        const auto comma = std::min(text.find(',', pos), text.size());
        const std::string item = text.substr(pos, comma - pos);
        if (item.empty() || item.size() > 5 || item.find_first_not_of("-0123456789") != std::string::npos)
            return false;
        out.push_back(std::stoi(item));
        pos = comma + 1;
    }
    return !out.empty();
}

// Rebuilds an indexed image from the quantised picture, so the PNG files of a preview show the
// same reduced colours that RunAll passes to GIFWrite.
QImage PaletteImage(const SGifPicture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const std::uint32_t c : picture.palette)
        table.push_back(0xFF000000u | c);
    image.setColorTable(table);
    // Rows are copied one at a time because QImage pads each scan line to a multiple of 4 bytes
    // while the indices are packed: at width 30 a line takes 32 bytes.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.indices.data() + std::size_t(y) * std::size_t(picture.width),
                    std::size_t(picture.width));
    return image;
}

// Builds one picture row in layers: the row of --kind if given, then the script's own stem, then
// --size, --pictures and --terminals, each replacing what the kind supplied.
int RunPreview(const std::map<std::string, std::string>& args)
{
    const std::string script = args.at("--preview");
    const std::string out = args.count("--out") ? args.at("--out") : ".";
    // Without --lib the folder is "lib" beside the script's folder: parts/kinds/relay.lua gives
    // parts/lib.
    const std::string lib = args.count("--lib")
                                ? args.at("--lib")
                                : (std::filesystem::path(script).parent_path().parent_path() / "lib").string();
    SPartPictureRow row;
    if (args.count("--kind")) {
        const SPartKindRow* kindRow = FindPartKindRow(std::atoi(args.at("--kind").c_str()));
        if (!kindRow)
            return Fail("no row for kind " + args.at("--kind"));
        row = ToPictureRow(*kindRow);
    }
    row.stem = std::filesystem::path(script).stem().string();
    if (args.count("--size") && std::sscanf(args.at("--size").c_str(), "%dx%d", &row.width, &row.height) != 2)
        return Fail("--size must be WxH");
    if (args.count("--pictures")) {
        row.pictures.clear();
        if (!ParseNumbers(args.at("--pictures"), row.pictures))
            return Fail("--pictures must be numbers separated by commas");
    }
    if (args.count("--terminals")) {
        std::vector<int> xy;
        if (!ParseNumbers(args.at("--terminals"), xy) || xy.size() % 2)
            return Fail("--terminals must be pairs x,y separated by commas");
        row.terminals.clear();
        for (std::size_t i = 0; i < xy.size(); i += 2)
            row.terminals.emplace_back(xy[i], xy[i + 1]);
    }
    if (row.pictures.empty())
        row.pictures.push_back(0);
    CPartPictureScript runner;
    std::string error;
    if (!runner.Load(script, lib, error))
        return Fail(error);
    std::filesystem::create_directories(out);
    constexpr int kZoom = 2, kGap = 8;
    // Each picture takes its doubled width plus a gap, with one more gap at the far edge: three
    // pictures of 40x30 give a sheet of 3 * 88 + 8 = 272 by 60 + 16 = 76.
    QImage sheet(int(row.pictures.size()) * (row.width * kZoom + kGap) + kGap, row.height * kZoom + 2 * kGap,
                 QImage::Format_RGB32);
    sheet.fill(QColor(0xdc, 0xe4, 0xec));
    QPainter sheetPainter(&sheet);
    int left = kGap;
    for (const int n : row.pictures) {
        const QImage drawn = runner.Draw(row, n, error);
        if (drawn.isNull())
            return Fail(error);
        QImage shown = drawn.convertToFormat(QImage::Format_ARGB32);
        // Only pure white, whatever its alpha, becomes transparent; 0xFEFEFE stays. This is done
        // on a copy in ARGB32, leaving drawn as it was for the quantiser.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((shown.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu)
                    shown.setPixel(x, y, 0);
        sheetPainter.drawImage(QRect(left, kGap, row.width * kZoom, row.height * kZoom), shown);
        left += row.width * kZoom + kGap;
        char name[32];
        std::snprintf(name, sizeof name, "_%02d.png", n);
        const std::string path = out + "/" + row.stem + name;
        if (!PaletteImage(QuantisePartPicture(drawn)).save(QString::fromStdString(path)))
            return Fail("cannot write " + path);
        std::printf("%s\n", path.c_str());
    }
    sheetPainter.end();
    const std::string sheetPath = out + "/" + row.stem + "_preview.png";
    if (!sheet.save(QString::fromStdString(sheetPath)))
        return Fail("cannot write " + sheetPath);
    return 0;
}

// Goes over the kind table twice to gather the picture numbers of each stem, then draws each stem
// once. The first failure ends the run, and pictures written before it stay in the folder.
int RunAll(const std::map<std::string, std::string>& args)
{
    for (const char* needed : {"--kinds", "--lib", "--out"})
        if (!args.count(needed))
            return Fail(std::string("missing ") + needed);
    const std::string kinds = args.at("--kinds"), lib = args.at("--lib"), out = args.at("--out");
    struct SStemWork {
        const SPartKindRow* row = nullptr;
        // A set, so a number named by several kinds or states is drawn once, in ascending order.
        std::set<int> numbers;
    };
    std::map<std::string, SStemWork> stems;
    for (const SPartKindRow& row : AllPartKindRows()) {
        if (!row.stem || !*row.stem)
            continue;
        SStemWork& work = stems[row.stem];
        if (work.row && (work.row->width != row.width || work.row->height != row.height))
            return Fail("kinds " + std::to_string(work.row->kind) + " and " + std::to_string(row.kind) +
                        " share the pictures " + row.stem + " but differ in size");
        // The first kind met supplies the row that Draw gets; later kinds of the stem add only
        // numbers.
        if (!work.row)
            work.row = &row;
        work.numbers.insert(row.pictures.begin(), row.pictures.end());
        for (const SPartStateRow& state : row.states)
            if (state.picture >= 0)
                work.numbers.insert(state.picture);
    }
    // A default picture may be another stem's.
    for (const SPartKindRow& row : AllPartKindRows()) {
        std::string stem;
        int number = 0;
        // A second pass is needed because the stem may belong to a later row. The count test
        // matters: stems[stem] would otherwise add an entry whose row is null, and
        // ToPictureRow(*work.row) could dereference it.
        if (row.defaultPicture && SplitPictureName(row.defaultPicture, stem, number) && stems.count(stem))
            stems[stem].numbers.insert(number);
    }
    std::filesystem::create_directories(out);
    int written = 0, drawnStems = 0;
    for (const auto& [stem, work] : stems) {
        const std::string script = kinds + "/" + stem + ".lua";
        if (!std::filesystem::exists(script))
            continue;
        CPartPictureScript runner;
        std::string error;
        if (!runner.Load(script, lib, error))
            return Fail(error);
        SPartPictureRow row = ToPictureRow(*work.row);
        row.pictures.assign(work.numbers.begin(), work.numbers.end());
        for (const int n : work.numbers) {
            const QImage drawn = runner.Draw(row, n, error);
            if (drawn.isNull())
                return Fail(stem + " picture " + std::to_string(n) + ": " + error);
            const std::string path = out + "/" + PartPictureName(stem.c_str(), n);
            if (!GIFWrite(error, path, QuantisePartPicture(drawn)))
                return Fail(error);
            ++written;
        }
        ++drawnStems;
    }
    // Reached only when no picture failed, so a failed run leaves an older stamp as it was.
    if (args.count("--stamp")) {
        std::ofstream stamp(args.at("--stamp"), std::ios::trunc);
        stamp << written << " pictures\n";
        if (!stamp)
            return Fail("cannot write " + args.at("--stamp"));
    }
    std::printf("zarvo_partpics: %d pictures of %d kinds' stems\n", written, drawnStems);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is built, so this must come first. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::map<std::string, std::string> args;
    // Arguments come in pairs of option and value, so an option without a value is refused. Qt has
    // already taken out the options it knows. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0 || i + 1 >= argc)
            return Fail(std::string("unexpected argument ") + argv[i] +
                        "\nusage: zarvo_partpics --kinds DIR --lib DIR --out DIR [--stamp FILE]\n"
                        "       zarvo_partpics --preview SCRIPT --size WxH --pictures 0,1 --out DIR [--lib DIR] "
                        "[--kind N] [--terminals x,y,...]");
        args[argv[i]] = argv[i + 1];
        ++i;
    }
    return args.count("--preview") ? RunPreview(args) : RunAll(args);
}
