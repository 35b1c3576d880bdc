#pragma once

// Form stobje (caption of setting `labObje`, "Objekte"): the overview of the
// objects (table `obje`) and its detail stobjebe (number, name, street,
// district, cost centre, key, place of work, position); see stammuebersicht.h
// for the rules it shares with the activity overview.
void stobjeAnmelden();
