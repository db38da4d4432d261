#pragma once

#include <QString>

// The folder a file dialog opens in: the documents folder, else the home folder, since a new
// account may have no documents folder yet.
class ProposedFolder
{
public:
    static QString documentsOrHome();
};
