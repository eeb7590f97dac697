#include <gtest/gtest.h>

#include "records/VdraCustomerRecord.h"
#include "records/VdraGroupRecord.h"
#include "records/VdraProductRecord.h"
#include "records/VdraSearchCriteria.h"

namespace {

TEST(SharedRecords, ProductRecordCopiesEveryByteAndSurvivesSelfAssignment) {
  Vdra::VdraProductRecord record;
  record.prodName = "Phone";
  record.attributes = {{"tax", "1.00"}, {"coupon", "ABC"}};
  record.tags = {"a", "b"};
  record.prodImage = std::string("\x89PNG\0\0\x01", 7);

  Vdra::VdraProductRecord copy = record;
  EXPECT_EQ(copy.prodImage.size(), 7u);
  EXPECT_EQ(copy.prodImage, record.prodImage);

  Vdra::VdraProductRecord& alias = copy;
  copy = alias;
  EXPECT_EQ(copy.attributes, record.attributes);
  EXPECT_EQ(copy.tags, record.tags);
  EXPECT_EQ(copy.prodImage, record.prodImage);
}

TEST(SharedRecords, CopiesAreIndependent) {
  Vdra::VdraSearchCriteria criteria;
  criteria.users = {"ann"};
  Vdra::VdraSearchCriteria copy = criteria;
  copy.users.push_back("bob");
  EXPECT_EQ(criteria.users.size(), 1u);

  Vdra::VdraGroupEdit edit{{"friends", "0", {"ann"}}, Vdra::VdraGroupEdit::kAdd};
  Vdra::VdraGroupEdit editCopy = edit;
  editCopy.group.members.clear();
  EXPECT_EQ(edit.group.members.size(), 1u);
  EXPECT_EQ(editCopy.operation, Vdra::VdraGroupEdit::kAdd);
}

TEST(SharedRecords, NewRecordsAreEmpty) {
  const Vdra::VdraSearchCriteria criteria;
  EXPECT_TRUE(criteria.keyword.empty() && criteria.users.empty());
  EXPECT_EQ(criteria.newSearch, 0);
  const Vdra::VdraCustomerRecord customer;
  EXPECT_EQ(customer.resultCode, 0);
  EXPECT_TRUE(customer.replyText.empty() && customer.details.email.empty());
}

}  // namespace
