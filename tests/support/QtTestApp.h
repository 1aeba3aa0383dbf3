#pragma once
// The one QApplication of a test program, made on first use. Without a display the tests run on
// the offscreen platform. It is never destroyed: tearing Qt down during static destruction, after
// the tests, only risks a crash at exit.
class QApplication;

QApplication& EnsureQtApplication();
