#pragma once

#include <QList>
#include <QVariantList>

// The rows a statement returned, each with its columns in the order selected.
using SqlRows = QList<QVariantList>;
