#include "services/ads/AdsCaller_ZPK.h"

namespace ws {

void AdsCaller_ZPK::CallingAdsThroughAssignIds(Adspref adspref, bool tempOneToOne) {
    AdsType = adspref;
    oneToOne = tempOneToOne;
}

}  // namespace ws
