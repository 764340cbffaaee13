// The replaceable file viewer: its factory makes the dummy viewer, owned by
// the object it is given. It needs a form widget, hence a window test.
#include <gtest/gtest.h>

#include <QObject>
#include <QWidget>

#include "UExternalFileViewer.h"

namespace {

TEST(ExternalFileViewer, FactoryMakesADummyOwnedByTheOwner) {
    QObject owner;
    QWidget form;
    TExternalFileViewer* viewer = TExternalFileViewer::Factory(&owner, &form);
    ASSERT_NE(dynamic_cast<TDummyExternalFileViewer*>(viewer), nullptr);
    EXPECT_EQ(viewer->parent(), &owner);
    viewer->OpenFile(QStringLiteral("Manual.pdf"));  // does nothing, and nothing breaks
    viewer->OpenURL(QStringLiteral("https://example.org/"));
    EXPECT_EQ(owner.children().size(), 1);
}

}  // namespace
