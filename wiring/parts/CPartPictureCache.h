#pragma once
// The decoded state pictures of the part kinds, kept by file name. Several kinds set their state in
// every simulation step, and a timer or a motor would otherwise read and decode its picture file ten
// times a second; the cache decodes each file once per install folder. A file that cannot be read is
// reported by the picture loader once and not tried again: a lamp on a flicker relay would
// otherwise bring the same message at every flash.
//
// The cache lives for the whole program and is used from the thread that runs the wiring view only.
#include <string>

class CImageProcessing;

class CPartPictureCache {
public:
    // Puts the picture "<install folder>/data/<name>" into the image as the picture loader does
    // (bitmap, file name, placement 0, 0, width, height). 1 when it was read, 0 when not; the image
    // is then left to the caller.
    static int Load(CImageProcessing& image, const std::string& name);
    // Forgets every picture and every failure (a test that writes pictures of its own, another
    // install folder).
    static void Clear();
    static int GetCount();
};
