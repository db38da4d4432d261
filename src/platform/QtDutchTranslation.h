#pragma once

class QTranslator;

// Qt's own texts (the buttons and labels of its file and print dialogs) in Dutch, from
// qtbase_nl.qm in Qt's translations folder or in translations/ beside the program, where the
// Windows build puts it. Only for a program whose application object is ours: a Qt host
// chooses its own language.
class QtDutchTranslation
{
public:
    // The installed translator, owned by the application; nothing when no file is found.
    static QTranslator *install();
};
