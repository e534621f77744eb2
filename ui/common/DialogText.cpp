/*
 * Prepares a dialog's direct child labels for assistive technology. DescribeByItsText joins their
 * texts into the dialog's description and calls MarkProseParagraphs, which sets a property on
 * plain labels without a buddy and installs a factory that answers Qt's next query for such a
 * label with a paragraph interface.
 */
#include "common/DialogText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QStringList>

#include "common/AcceleratorKeys.h"
#include "common/AccessibleFactory.h"

namespace {

const char* const ParagraphProperty = "paragraph";

class TParagraphAccessible : public QAccessibleWidget {
public:
    explicit TParagraphAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Paragraph) {}

    QString text(QAccessible::Text kind) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (kind == QAccessible::Name && label->accessibleName().isEmpty()) return label->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* ParagraphAccessible(const QString& className, QObject* object) {
    // Qt consults an installed factory for objects throughout the program; the property keeps this
    // one from claiming labels that were never marked.
    if (className != QLatin1String("QLabel") || !object->property(ParagraphProperty).toBool()) return nullptr;
    return new TParagraphAccessible(static_cast<QLabel*>(object));
}

// The dialog's labels with a text, in their order.
QList<QLabel*> TextLabels(QWidget* dialog) {
    QList<QLabel*> labels = dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    labels.removeIf([](const QLabel* label) { return label->text().isEmpty(); });
    return labels;
}
}  // namespace

void MarkProseParagraphs(QWidget* dialog) {
    for (QLabel* label : TextLabels(dialog)) {
        // A label of a subclass with its own metaobject is passed over and keeps the role it has,
        // as does one that names a control.
        if (!label->buddy() && label->metaObject() == &QLabel::staticMetaObject) {
            label->setProperty(ParagraphProperty, true);
            DescribeWith(label, ParagraphAccessible);
        }
    }
}

void DescribeByItsText(QWidget* dialog) {
    QStringList texts;
    for (const QLabel* label : TextLabels(dialog)) texts << WithoutAcceleratorMarks(label->text());
    MarkProseParagraphs(dialog);
    dialog->setAccessibleDescription(texts.join(u' '));
}
