// A dialog's text as assistive technology reads it when the dialog opens.
// Screen readers read the labels of a dialog that label no control only when
// they hold enough blank-separated words, which Chinese prose never does, and
// then in place of the dialog's description. So the dialog's whole text is
// its description, and its prose labels are paragraphs, which leaves the
// description to be read.
#pragma once

class QLabel;
class QWidget;

// Describes the dialog by the texts of its labels (its direct children, in
// their order, those with a text), accelerator marks removed, and makes
// those that name no control paragraphs.
void DescribeByItsText(QWidget* dialog);
// Only makes the dialog's labels that name no control paragraphs, for a
// dialog that describes itself otherwise.
void MarkProseParagraphs(QWidget* dialog);
