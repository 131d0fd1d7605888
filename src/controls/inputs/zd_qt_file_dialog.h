#pragma once

#include "zd_file_dialog.h"

// The file-open dialog of Qt (the platform's own where Qt has one).
class ZDQtFileDialog : public ZDFileDialog {
public:
    std::optional<QString> openFile(QWidget *parent, const ZDFileDialogRequest &request) override;
};
