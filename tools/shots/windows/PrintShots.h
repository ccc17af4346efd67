#pragma once

class ShotRegistry;

// The print engine's shot: "printer-list", the printer list with two printers and the PDF
// entry, the current printer selected.
void registerPrintShots(ShotRegistry &registry);
