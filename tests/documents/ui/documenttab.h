#pragma once
// A module window's document tab made of the real controls: the folder list
// above the document list, shown offscreen, with the adapters the document
// commands take.
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/folders.h"
#include "core/ui/listhelpers.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/ui/listadapters.h"
#include "testsupport.h"

#include <QVBoxLayout>

struct DocumentTab {
    QWidget widget;
    QvList3* folders;
    QvLV3* documents;
    QvLV3DocumentList documentList;
    QvListFolderList folderList;

    // The folder list filled for the window's own folder, item 0 selected.
    explicit DocumentTab(const QString& rootFolder)
        : folders(new QvList3(&widget)), documents(new QvLV3(&widget)), documentList(*documents), folderList(*folders) {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(folders);
        layout->addWidget(documents);
        modUI::SetDocumentListHeadings(*documents);
        modFileIO::FillDocumentFolderList(rootFolder, *folders);
        widget.resize(400, 400);
        widget.show();
    }
    // Writes the files into the folder (relative to the data folder) and lists
    // them as a search would: base name, key the file name; row 1 selected.
    void list(const QString& folder, const QStringList& names) {
        for (const QString& name : names) {
            EXPECT_TRUE(
                quorvtest::WriteFile(modMain::gstrDataPath + "/" + folder + "/" + name, "<html>" + name + "</html>"));
            documents->AddEntry(modFileIO::GetFileBaseName(name), std::nullopt, {"", ""}, name);
        }
        documents->setListIndex(1);
    }
    QStringList keys() const {
        QStringList all;
        for (int i = 1; i <= documents->ListItemsCount(); ++i)
            all << QvLV3::ItemKey(documents->ListItem(i));
        return all;
    }
    QStringList row(int index) const {
        QStringList cells;
        for (int k = 0; k < documents->ColumnCount(); ++k)
            cells << QvLV3::SubItem(documents->ListItem(index), k);
        return cells;
    }
};
