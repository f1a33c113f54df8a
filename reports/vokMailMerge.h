#pragma once

// Form letters: a letter head from the current row of a recordset and the sender's texts, and a
// body from a plain text file broken into lines that fit the page. The preview steps through the
// rows with the arrow and paging keys; printouts take one page a letter.

#include "framework/vokComponent.h"
#include "widgets/vokScrollable.h"

#include <array>
#include <vector>

class vokDrawable;
class vokPrinter;
class vokRect;

class vokMailMerge : public vokComponent, public vokScrollable {
public:
    vokMailMerge();
    ~vokMailMerge() override;

    void mousePressed(MouseEvent& event) override;
    void mouseDoubleClicked(MouseEvent& event) override;
    void upKeyPressed(KeyEvent& event) override;
    void downKeyPressed(KeyEvent& event) override;
    void pageUpKeyPressed(KeyEvent& event) override;
    void pageDownKeyPressed(KeyEvent& event) override;
    void homeKeyPressed(KeyEvent& event) override;
    void endKeyPressed(KeyEvent& event) override;
    void paint() override;

    int getItemCount() override { return 0; }
    int getFirstVisibleItem() override { return 0; }
    int getVisibleItemCount() override { return 0; }
    void scrollToItem(int index) override { }

    int setRecordset(int recordsetId);
    void setTitleColumn(const vokString& columnName);
    void setFirstNameColumn(const vokString& columnName);
    void setLastNameColumn(const vokString& columnName);
    void setStreetColumn(const vokString& columnName);
    void setCityColumn(const vokString& columnName);
    void setStateColumn(const vokString& columnName);
    void setZipcodeColumn(const vokString& columnName);
    void setTelephoneColumn(const vokString& columnName);
    void setFaxColumn(const vokString& columnName);
    void setEmailColumn(const vokString& columnName);
    void setSender(const vokString& name, const vokString& contact, const vokString& street, const vokString& city,
        const vokString& state, const vokString& zipCode, const vokString& telephone, const vokString& fax,
        const vokString& email);
    void loadTemplate(const vokString& path);
    // The letter of the row on screen; every row's letter, the screen staying on its row.
    void printLetter();
    void printAllLetters();
    void draw(vokDrawable* surface, vokRect& rect);
    void repaint();

    // False when the page could not be printed.
    bool printLetterPage(vokPrinter* printer);
    void drawBody(vokDrawable* surface, int x, int y, int width, int height);
    void breakLines(vokDrawable* surface, int width);

    // Read by tests.
    const std::vector<vokString>& getBodyLines() const { return m_bodyLines; }

private:
    enum Recipient { Title,
        FirstName,
        LastName,
        Street,
        City,
        State,
        Zipcode,
        Telephone,
        Fax,
        Email,
        RecipientCount };
    enum Values { Placeholders,
        Empty };

    void layOut(vokDrawable& surface, const vokRect& page, Values start);
    void move(int (*step)(int recordsetId));
    void printLetters(bool everyRow);

    int m_recordsetId { 0 };
    int m_bound { 0 };
    std::vector<vokString> m_bodyLines;
    int m_linesReady { 1 };
    vokString m_templatePath;
    std::array<vokString, RecipientCount> m_columns;
    std::array<vokString, 9> m_sender;
};
