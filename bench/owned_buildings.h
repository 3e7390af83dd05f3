#pragma once
// The world of the progress benchmarks: a catalogue of `buildings` landmarks ("Landmark0", ...), each
// made of the same `elements` elements ("Element0", ...) of 50 steps, with the shipped balance table or
// one of the benchmark's own; and a player who owns every one of them, every element built a bit.

#include <memory>
#include <string>
#include <vector>

#include "data/balance.h"
#include "data/buildings.h"
#include "data/elements.h"
#include "data/progress.h"
#include "engine/engine.h"

namespace bench {

inline std::string BuildingName(int i) { return "Landmark" + std::to_string(i); }
inline std::string ElementName(int i) { return "Element" + std::to_string(i); }

struct OwnedBuildings {
    int buildings = 20;
    int elements = 8;
    std::string balanceTable;  // empty: the shipped table

    void Register(engine::Engine& engine) const {
        engine::Assets& assets = engine.GetAssets();
        assets.RegisterData(Data::Elements::AssetPath(), [count = elements] {
            std::vector<std::unique_ptr<Data::Element>> definitions;
            for (int i = 0; i < count; ++i) definitions.push_back(std::make_unique<Data::Element>(ElementName(i)));
            auto list = std::make_unique<Data::Elements>();
            list->SetElements(std::move(definitions));
            return list;
        });
        assets.RegisterData(Data::Buildings::AssetPath(), [count = buildings] {
            using Info = Data::Buildings::BuildingInfo;
            std::vector<Info> list;
            for (int b = 0; b < count; ++b) {
                std::vector<Info::ElementInfo> parts;
                for (const Data::Element* e : Data::Elements::Instance()->All()) parts.emplace_back(e, Common::Color{}, 50);
                list.emplace_back(BuildingName(b), "", Common::EnvironmentInfo{}, std::move(parts));
            }
            auto catalogue = std::make_unique<Data::Buildings>();
            catalogue->SetBuildings(std::move(list));
            return catalogue;
        });
        if (balanceTable.empty()) {
            Data::Balance::Register(assets);
        } else {
            assets.RegisterData(Data::Balance::AssetPath(), [table = balanceTable] {
                auto balance = std::make_unique<Data::Balance>();
                balance->OnData(Data::SplitTable(table), *Data::Elements::Instance());
                return balance;
            });
        }
        Data::Progress::Register(assets);
    }

    // Every building owned (building i in slot i), `steps` of every element built and `levels` bought.
    void OwnAll(Data::Progress& progress, int steps, int levels = 0) const {
        for (int b = 0; b < buildings; ++b) {
            progress.OwnBuilding(BuildingName(b), b);
            for (const Data::Element* e : Data::Elements::Instance()->All()) {
                progress.AddElementSteps(BuildingName(b), e, steps);
                if (levels > 0) progress.AddElementLevel(BuildingName(b), e, levels);
            }
        }
    }
};

}  // namespace bench
