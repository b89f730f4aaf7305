/*
 * Rebuilds the category lists, counts and value sums of the `_town` controller from the objects
 * loaded at the time of the call. One shared routine fills each category, given a test on
 * `c_type`; without a town nothing happens.
 */
#include "town/objects/p_building.hpp"
#include "town/town.hpp"

namespace wb {

void scp_refresh_town_cache()
{
    _town* town = first<_town>().get();
    if (!town) return;

    const std::vector<p_building*> objects = all<p_building>();
    const auto collect = [&](const auto& belongs, std::vector<Ref<p_building>>& list, int& number, double& sum) {
        list.clear();
        sum = 0;
        for (p_building* object : objects) {
            if (!object->finished_load || !belongs(object->c_type)) continue;
            list.emplace_back(object);
            sum += object->c_value;
        }
        number = static_cast<int>(list.size());
    };
    // A shared bit is enough here, so an object can be in several categories: `c_type` 6 passes
    // for both 2 and 4. With `is` below, 6 passes only for 6.
    const auto has = [](int bits) { return [bits](int c_type) { return (c_type & bits) != 0; }; };
    const auto is = [](int bits) { return [bits](int c_type) { return c_type == bits; }; };

    collect(has(town->business_type), town->bBusiness_list, town->iBusiness, town->iSumBusiness);
    collect(has(town->recreation_type), town->bRecreation_list, town->iRecreation, town->iSumRecreation);
    collect(has(town->services_type), town->bServices_list, town->iServices, town->iSumServices);
    collect(has(town->residential_type), town->bResidential_list, town->iResidential, town->iSumResidential);
    collect(is(town->greener_type), town->bGreenery_list, town->iGreenery, town->iSumGreener);
    collect(is(town->road_type), town->bRoads_list, town->iRoads, town->iSumRoads);
    collect(is(town->land_type), town->bLand_list, town->iLand, town->iSumland);
}

} // namespace wb
