#include "Ui/account/VdraEditCustProfile.h"

#include "Ui/controls/CVdraFormView.h"
#include "Ui/account/VdraAccountDialogs.h"
#include "engine/core/VdraSession.h"
#include "platform/ui/ModalHost.h"
#include "vindaraws/VdraServiceClient.h"

using namespace platform::ui;

namespace {

constexpr int kIds[6] = {VdraEditCustProfile::kFirstName, VdraEditCustProfile::kLastName,
                         VdraEditCustProfile::kEmail,     VdraEditCustProfile::kCountry,
                         VdraEditCustProfile::kState,     VdraEditCustProfile::kZip};

}  // namespace

Edit& VdraEditCustProfile::field(int id) {
  for (int i = 0; i < 6; ++i) {
    if (kIds[i] == id) return edits_[i];
  }
  return edits_[0];
}

bool VdraEditCustProfile::onInitDialog() {
  setText("Edit Profile");
  if (!save_.isCreated()) {
    const char* const captions[6] = {
        "First Name:", "Last Name:", "E-mail:", "Country:", "State:", "Zip Code:"};
    for (int i = 0; i < 6; ++i) {
      labels_[i].create(this, 0, boxAt(15, 15 + 32 * i, 100, 20), captions[i]);
      edits_[i].create(this, kIds[i], boxAt(120, 13 + 32 * i, 190, 22));
    }
    save_.create(this, kSave, boxAt(70, 215, 80, 26), "Save");
    cancel_.create(this, kCancel, boxAt(180, 215, 80, 26), "Cancel");
  }
  const Vdra::VdraCustomerRecord record =
      VdraServiceClient::custlogin(Vdra::copySessionId(), Vdra::sessionState().copyPassword(), 1);
  if (record.resultCode == 1 || record.resultCode == 3) {
    const Vdra::VdraCustomerDetails& details = record.details;
    const std::string* const values[6] = {&details.fname,   &details.lname, &details.email,
                                          &details.country, &details.state, &details.zip};
    for (int i = 0; i < 6; ++i) edits_[i].setText(*values[i]);
  }
  return true;
}

bool VdraEditCustProfile::onCommand(int id, int code, Window* source) {
  if (code == notify::kClicked && id == kSave) {
    save();
    return true;
  }
  if (code == notify::kClicked && id == kCancel) {
    onCancel();
    return true;
  }
  return CVdraDialog::onCommand(id, code, source);
}

void VdraEditCustProfile::save() {
  Vdra::VdraCustomerDetails details;
  details.fname = field(kFirstName).text();
  details.lname = field(kLastName).text();
  details.email = field(kEmail).text();
  details.country = field(kCountry).text();
  details.state = field(kState).text();
  details.zip = field(kZip).text();
  if (!looksLikeEmail(details.email)) {
    messageBox("Please enter valid a email address.", "vindara");
    return;
  }
  VdraServiceClient::custmodify(Vdra::copySessionId(), details);
  endDialog(result::kOk);
}
