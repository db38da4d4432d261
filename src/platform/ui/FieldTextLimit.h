#pragma once

class Field;
class QLineEdit;
class QString;

// Shows a field's text in an edit in which typing and pasting stop at a text field's
// declared width, quietly, as a filtered key does. A stored text already longer is shown
// whole and can only get shorter.
void showFieldText(QLineEdit &edit, const Field *field, const QString &text);
