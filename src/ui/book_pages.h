#pragma once

// The billing book's screens: "Your business" with the seller's details, the details of
// one client as a dialog from its draft card, and "Invoices", the list of what was issued
// with cancelling.

#include "analysis/dates.h"
#include "ui/screen_services.h"

#include <QDialog>
#include <QWidget>

#include <string>

class QVBoxLayout;

namespace tallyline {

class DetailsForm;
class Workspace;

// Today on the screens' clock, as the book dates what it issues and cancels.
CalendarDate todayOf(const ScreenServices& services);

class BusinessPage final : public QWidget {
    Q_OBJECT

public:
    BusinessPage(Workspace& workspace, const ScreenServices& services, QWidget* parent = nullptr);

private:
    void save();

    Workspace& workspace_;
    const ScreenServices& services_;
    DetailsForm* form_ = nullptr;
};

class ClientDetailsDialog final : public QDialog {
    Q_OBJECT

public:
    // The details of the client its exports name `client`.
    ClientDetailsDialog(Workspace& workspace, const std::string& client, QWidget* parent = nullptr);

private:
    void save();

    Workspace& workspace_;
    std::string client_;
    DetailsForm* form_ = nullptr;
};

class InvoicesPage final : public QWidget {
    Q_OBJECT

public:
    InvoicesPage(Workspace& workspace, const ScreenServices& services, QWidget* parent = nullptr);

private:
    void rebuildList();
    void askToCancel(const std::string& number);
    // Saves the invoice's PDF, or its e-invoice, through the save path of every export; an
    // e-invoice its profile refuses says why instead.
    void saveDocument(const std::string& number, bool eInvoice);

    Workspace& workspace_;
    const ScreenServices& services_;
    QVBoxLayout* list_ = nullptr;
    QWidget* confirmation_ = nullptr;
};

} // namespace tallyline
