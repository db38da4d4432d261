#pragma once

#include <QString>

// Settings of the engine's session that hold for every connection of the module.
class Session
{
public:
    // The directory the engine shares with other programs for its control files.
    static void setNetworkControlDirectory(const QString &directory);
    static QString networkControlDirectory();
};
