// Writes a sheet of pictures and wires as the wiring view draws them (lamp picture as loaded and
// turned, white kept transparent over a coloured ground, plain and selected wires) to the build
// folder, for a person to look at; checks only that the sheet was written.
#include "PictureFixtures.h"
#include "WireTestSupport.h"

#include "wiring/objects/CImageProcessing.h"
#include "wiring/objects/CWiringContext.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <filesystem>

using namespace fixtures;
using namespace wiretest;

TEST(PictureSheet, WritesTheSheetOfPicturesAndWires)
{
    CWiringContext context;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zarvo-sheet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    ASSERT_TRUE(WriteFile((root / "data" / "Green_Lamp_01.kgb").string(), MakeLampKgb()));
    CPictureServices services;
    services.m_strInstallFolder = root.string();

    QImage sheet(420, 220, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter dc(&sheet);
        dc.fillRect(QRect(0, 110, 420, 110), QColor(255, 240, 200)); // white pixels must show this
        for (int row = 0; row < 2; ++row) {
            CImageProcessing lamp;
            ASSERT_EQ(lamp.LoadFromDataFolder("Green_Lamp_01.kgb", services), 1);
            lamp.SetPlacement(20, 20 + 110 * row, 20 + 3 * kLampWidth, 20 + 110 * row + 3 * kLampHeight);
            lamp.DrawPicture(dc);
            CImageProcessing turned;
            turned.CopyFrom(lamp);
            turned.SetPlacement(120, 20 + 110 * row, 120 + 3 * kLampWidth, 20 + 110 * row + 3 * kLampHeight);
            turned.RotateRight();
            turned.DrawPicture(dc);
        }
        FakeWireEditor editor;
        auto plain = MakeWire(editor, {{220, 30}, {300, 30}, {300, 90}, {400, 90}});
        plain->SetColor(RGB(0, 0, 200));
        plain->SetWidth(3);
        plain->SetStyle(0);
        plain->Draw(dc, editor, plain->GetHead(), 1.0f);
        auto selected = MakeWire(editor, {{220, 140}, {300, 140}, {300, 200}, {400, 200}});
        selected->SetStyle(1);
        editor.selection.push_back(selected.get());
        selected->Draw(dc, editor, selected->GetHead(), 1.0f);
    }
    const std::string out = (std::filesystem::path(ZARVO_BINARY_DIR) / "wiring_objects_pictures.png").string();
    ASSERT_TRUE(sheet.save(QString::fromStdString(out)));
    std::filesystem::remove_all(root);
    EXPECT_TRUE(std::filesystem::exists(out));
}
