#pragma once
// A paint device that writes an enhanced metafile (EMF) through libEMF: whatever a QPainter draws
// on it becomes the metafile's GDI records (polylines, polygons, rectangles, ellipses, rounded
// rectangles, texts with their fonts, pens and brushes, and pictures as 32-bit DIBs). One logical
// unit is one device pixel at the resolution given. A picture that cannot be written (too large
// for a record) fails the whole file at Finish, as a file that cannot be written does.
//
// The file is first written beside the target under a temporary name and saved over the target
// only when everything was written, so a failed export never leaves a half-written file and never
// harms one that was there.
//
// Ownership: the device owns its paint engine and the open metafile until Finish.
#include <QPaintDevice>
#include <QSize>

#include <memory>
#include <string>

class CEmfPaintEngine;

class CEmfPaintDevice : public QPaintDevice {
public:
    // size: the drawing's extent in logical units; description: the metafile's description text.
    CEmfPaintDevice(const std::string& path, QSize size, const std::string& description, int dpi = 96);
    ~CEmfPaintDevice() override;

    // Whether the temporary file could be opened.
    bool IsOpen() const;
    // Closes the metafile and puts it in place; false (with the reason) when anything failed. The
    // painter must have ended first.
    bool Finish(std::string* error = nullptr);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<CEmfPaintEngine> m_pEngine;
    std::string m_strPath;
    std::string m_strTempPath;
    QSize m_size;
    int m_nDpi;
    bool m_bFinished = false;
};
