#pragma once
// The rest of a boring exchange file as text straight from its elements:
// the depth records beside the layers (colours, descriptions, relative
// density and consistency, geological units, penetration tests,
// groundwater) and the borehole's own data. The import reads the numbers
// and codes out of them.

#include <array>
#include <string>
#include <vector>

namespace borvik::exchange {

// 色調: a colour runs from the previous one's bottom.
struct ColourText {
  std::string bottom;
  std::string name;
};

// 観察記事.
struct DescriptionText {
  std::string top;
  std::string bottom;
  std::string text;
};

// 相対密度稠度: a state's code and name for sands and gravels, and for muds.
struct DensityText {
  std::string bottom;
  std::string densityCode;
  std::string density;
  std::string consistencyCode;
  std::string consistency;
};

// 地層岩体区分 (地層区分 in 1.10).
struct UnitText {
  std::string top;
  std::string bottom;
  std::string name;
};

struct IncrementText {
  std::string blows;
  std::string penetration;
};

// 標準貫入試験.
struct SptText {
  std::string depth;
  std::array<IncrementText, 3> increments;  // 0-10, 10-20, 20-30 cm
  bool incrementsInMillimetres = false;     // written _0_100 and so on
  std::string blows;
  std::string penetration;
  std::string remark;
};

// 孔内水位. 1.10 writes the date as year, month and day apart.
struct WaterText {
  std::string date;
  std::string depth;
  std::string stageCode;
  std::string stage;
  std::string kindCode;
  std::string kind;
};

// 試料採取 (採取試料 in 1.10).
struct SampleText {
  std::string top;
  std::string bottom;
  std::string number;
  std::string methodCode;
  std::string method;
  int line = 0;
};

// 標題情報: the survey, the position, the dates, the kind of log.
struct SurveyText {
  std::string survey;
  std::string work;
  std::string number;
  std::string count;
  std::string address;
  std::string client;
  std::string contractor;
  std::string start;
  std::string end;
  std::array<std::string, 3> longitude;  // degrees, minutes, seconds
  std::array<std::string, 3> latitude;
  std::string datum;
  std::string totalDepth;
  std::string kind;
};

struct BoreholeRecords {
  std::vector<ColourText> colours;
  std::vector<DescriptionText> descriptions;
  std::vector<DensityText> densities;
  std::vector<UnitText> units;
  std::vector<SptText> spt;
  std::vector<WaterText> groundwater;
  std::vector<SampleText> samples;
  SurveyText survey;
};

}  // namespace borvik::exchange
