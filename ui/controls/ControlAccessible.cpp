/*
 * Supplies accessibility interfaces for links, splitters and the viewports of scroll areas.
 * ControlAccessible is the factory: it tests the object's type and returns a matching interface,
 * or null for an object it does not know. Each interface extends QAccessibleWidget and overrides
 * just what differs for its control.
 */
#include "controls/ControlAccessible.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>

#include "common/ErrorBox.h"
#include "controls/KSplitter.h"
#include "controls/UrlLabel.h"

namespace {

class TUrlLabelAccessible : public QAccessibleWidget {
public:
    explicit TUrlLabelAccessible(TUrlLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        // A name set on the label wins; without one its text serves as the name.
        if (kind == QAccessible::Name && Label()->accessibleName().isEmpty()) return Label()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& name) override try {
        // The press action runs the label's own Click; other names, which actionNames takes from
        // the base class, go back to it.
        if (name == pressAction())
            Label()->Click();
        else
            QAccessibleWidget::doAction(name);
    } catch (const std::exception& error) {
        TErrorBox::Caught(error);
    }

private:
    TUrlLabel* Label() const { return static_cast<TUrlLabel*>(widget()); }
};

// The bars of a splitter that are shown, each between the panes it divides.
class TSplitterHostAccessible : public QAccessibleWidget {
public:
    explicit TSplitterHostAccessible(KSplitterHost* host) : QAccessibleWidget(host) {}

    int childCount() const override { return static_cast<int>(Parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> parts = Parts();
        return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index])
                                                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // A null child gives -1, and so does an object that is not among the parts.
        return child ? static_cast<int>(Parts().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

private:
    // The three child methods build this list anew at each call, so their indexes agree only while
    // no bar is shown or hidden in between. A shown bar comes just before the pane of the same
    // index: three panes with bar 0 hidden give pane 0, bar 1, pane 1, bar 2, pane 2.
    QList<QWidget*> Parts() const {
        const auto* host = static_cast<const KSplitterHost*>(widget());
        QList<QWidget*> parts;
        for (int i = 0; i < host->count(); ++i) {
            if (QSplitterHandle* bar = host->handle(i); bar && !bar->isHidden()) parts << bar;
            parts << host->widget(i);
        }
        return parts;
    }
};

// A text box's viewport takes the box's focus as its own, so Qt would call
// it focused beside the box: only the box is.
class TViewportAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }
};

bool IsViewport(const QObject* object) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(object->parent());
    // A scroll area has other children too, such as its scroll bars, so the parent's type alone
    // does not settle it.
    return area && area->viewport() == object;
}

}  // namespace

QAccessibleInterface* ControlAccessible(const QString&, QObject* object) {
    if (auto* label = qobject_cast<TUrlLabel*>(object)) return new TUrlLabelAccessible(label);
    if (auto* bar = qobject_cast<KSplitter*>(object)) return new QAccessibleWidget(bar, QAccessible::Separator);
    if (auto* host = qobject_cast<KSplitterHost*>(object)) return new TSplitterHostAccessible(host);
    // Tested last, so that a control matched above keeps its own interface even when it serves as
    // a viewport. The cast holds because viewport() returns a widget.
    if (IsViewport(object)) return new TViewportAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
