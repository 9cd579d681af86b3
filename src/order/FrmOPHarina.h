#pragma once

#include <QMainWindow>

// The production-order window.
class FrmOPHarina : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmOPHarina(QWidget* parent = nullptr);
};
