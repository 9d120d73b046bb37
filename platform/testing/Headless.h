#pragma once
// Set-up of a headless widget test process: offscreen Qt with one 1280x1024 screen at 96 dpi, every font drawn
// as DejaVu Sans without antialiasing (so pictures are the same on every machine), and the manual clock.

namespace platform::testing {
// Before the Qt application exists: chooses the offscreen platform and its screen
void PrepareEnvironment();
// After it exists: fonts, clock, the layer's Application and Screen
void InitHeadless();
// A whole main(): both of the above, QApplication, GoogleTest
int HeadlessMain(int argc, char** argv);
}
