#include "exchange/record_xml.h"

#include <array>

namespace borvik::exchange {
namespace {

ColourText Colour(const pugi::xml_node& e) {
  return {ChildText(e, {"色調_下端深度"}), ChildText(e, {"色調_色調名", "色調_状態"})};
}

DescriptionText Description(const pugi::xml_node& e) {
  return {ChildText(e, {"観察記事_上端深度"}), ChildText(e, {"観察記事_下端深度"}),
          ChildText(e, {"観察記事_記事"})};
}

DensityText Density(const pugi::xml_node& e) {
  return {ChildText(e, {"相対密度稠度_下端深度"}), ChildText(e, {"相対密度_コード"}),
          ChildText(e, {"相対密度_状態"}), ChildText(e, {"相対稠度_コード"}),
          ChildText(e, {"相対稠度_状態"})};
}

UnitText Unit(const pugi::xml_node& e) {
  return {ChildText(e, {"地層岩体区分_上端深度", "地層区分_上端深度"}),
          ChildText(e, {"地層岩体区分_下端深度", "地層区分_下端深度"}),
          ChildText(e, {"地層岩体区分_地層岩体名", "地層区分_地層名"})};
}

struct IncrementNames {
  const char* blows;
  const char* penetration;
};
// Centimetres up to 3.00, millimetres from 4.00.
constexpr std::array<IncrementNames, 3> kIncrementsCm{{
    {"標準貫入試験_0_10打撃回数", "標準貫入試験_0_10貫入量"},
    {"標準貫入試験_10_20打撃回数", "標準貫入試験_10_20貫入量"},
    {"標準貫入試験_20_30打撃回数", "標準貫入試験_20_30貫入量"},
}};
constexpr std::array<IncrementNames, 3> kIncrementsMm{{
    {"標準貫入試験_0_100打撃回数", "標準貫入試験_0_100貫入量"},
    {"標準貫入試験_100_200打撃回数", "標準貫入試験_100_200貫入量"},
    {"標準貫入試験_200_300打撃回数", "標準貫入試験_200_300貫入量"},
}};

SptText Spt(const pugi::xml_node& e) {
  SptText spt;
  spt.depth = ChildText(e, {"標準貫入試験_開始深度"});
  for (std::size_t i = 0; i < kIncrementsMm.size(); ++i) {
    if (e.child(kIncrementsMm[i].blows) || e.child(kIncrementsMm[i].penetration)) {
      spt.incrementsInMillimetres = true;
    }
  }
  const auto& names = spt.incrementsInMillimetres ? kIncrementsMm : kIncrementsCm;
  for (std::size_t i = 0; i < names.size(); ++i) {
    spt.increments[i] = {ChildText(e, {names[i].blows}), ChildText(e, {names[i].penetration})};
  }
  spt.blows = ChildText(e, {"標準貫入試験_合計打撃回数"});
  spt.penetration = ChildText(e, {"標準貫入試験_合計貫入量"});
  spt.remark = ChildText(e, {"標準貫入試験_備考"});
  return spt;
}

// "2001-05-20" from the year, month and day 1.10 writes apart, each as
// written; the parts a file leaves empty are left out.
std::string DateOfParts(std::initializer_list<std::string> parts) {
  std::string date;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!date.empty()) date += '-';
    date += part;
  }
  return date;
}

WaterText Water(const pugi::xml_node& e) {
  WaterText water;
  water.date = ChildText(e, {"孔内水位_測定年月日"});
  if (water.date.empty()) {
    water.date = DateOfParts({ChildText(e, {"孔内水位_測定年"}), ChildText(e, {"孔内水位_測定月"}),
                              ChildText(e, {"孔内水位_測定日"})});
  }
  water.depth = ChildText(e, {"孔内水位_孔内水位"});
  water.stageCode = ChildText(e, {"孔内水位_掘削状況コード", "孔内水位_削孔状況コード"});
  water.stage = ChildText(e, {"孔内水位_掘削状況", "孔内水位_削孔状況"});
  water.kindCode = ChildText(e, {"孔内水位_水位種別コード"});
  water.kind = ChildText(e, {"孔内水位_水位種別備考", "孔内水位_水位種別"});
  return water;
}

SampleText Sample(const pugi::xml_node& e, int line) {
  return {ChildText(e, {"試料採取_上端深度", "採取試料_上端深度"}),
          ChildText(e, {"試料採取_下端深度", "採取試料_下端深度"}),
          ChildText(e, {"試料採取_試料番号", "採取試料_試料番号"}),
          ChildText(e, {"試料採取_採取方法コード", "採取試料_採取方法コード"}),
          ChildText(e, {"試料採取_採取方法", "採取試料_採取方法"}),
          line};
}

std::string PeriodDate(const pugi::xml_node& period, const char* whole, const char* year,
                       const char* month, const char* day) {
  std::string date = ChildText(period, {whole});
  if (date.empty()) {
    date = DateOfParts(
        {ChildText(period, {year}), ChildText(period, {month}), ChildText(period, {day})});
  }
  return date;
}

}  // namespace

bool ReadRecord(const pugi::xml_node& element, std::string_view name, int line,
                BoreholeRecords& records) {
  if (name == "色調") {
    records.colours.push_back(Colour(element));
  } else if (name == "観察記事") {
    records.descriptions.push_back(Description(element));
  } else if (name == "相対密度稠度") {
    records.densities.push_back(Density(element));
  } else if (name == "地層岩体区分" || name == "地層区分") {
    records.units.push_back(Unit(element));
  } else if (name == "標準貫入試験") {
    records.spt.push_back(Spt(element));
  } else if (name == "孔内水位") {
    records.groundwater.push_back(Water(element));
  } else if (name == "試料採取" || name == "採取試料") {
    records.samples.push_back(Sample(element, line));
  } else {
    return false;
  }
  return true;
}

SurveyText ReadSurvey(const pugi::xml_node& title) {
  SurveyText s;
  const pugi::xml_node basic = title.child("調査基本情報");
  s.survey = ChildText(basic, {"調査名"});
  s.work = ChildText(basic, {"事業工事名"});
  s.number = ChildText(basic, {"ボーリング連番"});
  s.count = ChildText(basic, {"ボーリング総数"});
  s.address = ChildText(title.child("調査位置"), {"調査位置住所"});
  s.client = ChildText(title.child("発注機関"), {"発注機関名称"});
  s.contractor = ChildText(title.child("調査会社"), {"調査会社_名称"});
  const pugi::xml_node period = title.child("調査期間");
  s.start = PeriodDate(period, "調査期間_開始年月日", "調査期間_開始年", "調査期間_開始月",
                       "調査期間_開始日");
  s.end = PeriodDate(period, "調査期間_終了年月日", "調査期間_終了年", "調査期間_終了月",
                     "調査期間_終了日");
  const pugi::xml_node position = title.child("経度緯度情報");
  s.longitude = {ChildText(position, {"経度_度"}), ChildText(position, {"経度_分"}),
                 ChildText(position, {"経度_秒"})};
  s.latitude = {ChildText(position, {"緯度_度"}), ChildText(position, {"緯度_分"}),
                ChildText(position, {"緯度_秒"})};
  s.datum = ChildText(position, {"測地系"});
  const pugi::xml_node boring = title.child("ボーリング基本情報");
  s.totalDepth = ChildText(boring, {"総掘進長", "総削孔長"});
  s.kind = ChildText(boring, {"柱状図様式", "地質柱状図様式"});
  return s;
}

}  // namespace borvik::exchange
