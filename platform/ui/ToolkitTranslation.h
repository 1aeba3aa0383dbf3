#pragma once
// The toolkit's own texts (the standard buttons, the file, print and preview dialogs) in Korean, as
// every text of the programs is. Both the simulator and the stand-in PLC environment install it once
// at start; without the translation package the toolkit stays in English.
void InstallToolkitTranslation();
