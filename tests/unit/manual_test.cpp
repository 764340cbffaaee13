// The manual that the build places beside the program.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <filesystem>

namespace {

// Manual.pdf in the program's folder, app/ beside this test's folder.
QString ManualPath() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return QString::fromStdString((self.parent_path().parent_path() / "app" / "Manual.pdf").string());
}

TEST(Manual, IsAPdfWithAtLeastOnePage) {
    QFile pdf(ManualPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
    const QByteArray data = pdf.readAll();
    EXPECT_TRUE(data.startsWith("%PDF-1."));
    EXPECT_TRUE(data.trimmed().endsWith("%%EOF"));
    EXPECT_TRUE(data.contains("startxref"));
    const auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(data));
    int count = 0;
    for (auto it = pages; it.hasNext(); it.next()) ++count;
    EXPECT_GE(count, 1);
    // The text is Russian: the fonts carry Cyrillic glyphs, embedded.
    EXPECT_TRUE(data.contains("/FontFile2"));
}

}  // namespace
