// The captions of the editors' boxes show the underline of their accelerator
// letter at every scale.
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include "calc/FuncEditor.h"
#include "calc/VarEditor.h"

namespace {

QImage Render(QWidget* widget, qreal scale) {
    QImage image(widget->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    widget->render(&image);
    return image;
}

TEST(EditorLabels, ShowTheAcceleratorUnderlineAtEveryScale) {
    TVarEd varEditor(nullptr);
    TFuncEd funcEditor(nullptr);
    const QList<QLabel*> labels =
        varEditor.findChildren<QLabel*>() + funcEditor.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    for (QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        // The same caption without its accelerator: only the underline differs.
        QLabel plain(QString(label->text()).remove(u'&'), label->parentWidget());
        plain.setGeometry(label->geometry());
        for (qreal scale : {1.0, 1.25, 1.5, 2.0}) {
            SCOPED_TRACE(scale);
            EXPECT_NE(Render(label, scale), Render(&plain, scale));
        }
    }
}

}  // namespace
