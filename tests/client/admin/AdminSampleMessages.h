/*
 * Returns, as request-free server lines, a fixed set of replies that each start with a two-letter
 * code followed by a JSON body (the "ER" refusal on its own), for tests that feed them to a screen
 * one after another. The bodies point at each other: the tournament details ("UT") are for id 9,
 * the running tournament in the "UL" list, and list seven of the eight teams from "TL"; the fights
 * in "SL" are session 42 of match 11 in "FL" and sessions 43 and 44 of tournament 9's in-progress
 * matches 4 and 5. The last four lines are answers, refused or accepted, whose messages are long
 * enough to wrap a status line.
 */
#pragma once

// What a server sends an organiser in the middle of a tournament day: enough teams,
// matches, tournaments and fights to fill every list of the administration screen,
// and the longest answers its status lines show.

#include <string>
#include <vector>

namespace admintest {

// A new vector is built on each call, so a test may change or reorder its copy freely. The lines
// come in this order: teams, matches, tournaments, one tournament's details, fights, then the
// answers.
inline std::vector<std::string> busyDayLines() {
    // The team list mixes players with and without display names, passwords and a "connected"
    // flag. It has teams without a seed, and team 7, marked inactive, is left out of the
    // tournament. The matches carry every status shown ("playing", "finished", "planned",
    // "cancelled"), one of them without a name and one without a map. The tournament's matches
    // include a bye (teamB -1) and two not yet drawn (teams 0 and 0), each with a label, and its
    // standings have two pools.
    return {
        R"(TL{"teams":[)"
        R"({"id":1,"name":"Les Loups de Brocéliande","tag":"LOUPS","seed":1,"players":[)"
        R"({"login":"loup1","displayName":"Croc-Blanc","password":"x","connected":true},)"
        R"({"login":"loup2","displayName":"Akela","password":"x"}]},)"
        R"({"id":2,"name":"Orage","tag":"ORA","seed":2,"players":[{"login":"ora1","password":"x"},{"login":"ora2"}]},)"
        R"({"id":3,"name":"Les Éclairs","tag":"ECL","seed":3,"players":[{"login":"ecl1","displayName":"Zap"}]},)"
        R"({"id":4,"name":"Dragons du Nord","tag":"DRN","players":[{"login":"drn1"},{"login":"drn2"}]},)"
        R"({"id":5,"name":"Chevaliers","tag":"CHV","players":[{"login":"chv1"},{"login":"chv2"}]},)"
        R"({"id":6,"name":"Mages Noirs","tag":"MGN","players":[{"login":"mgn1"},{"login":"mgn2"}]},)"
        R"({"id":7,"name":"Dormants","tag":"DOR","active":false,"players":[{"login":"dor1"}]},)"
        R"({"id":8,"name":"Sentinelles","tag":"SEN","seed":4,"players":[{"login":"sen1"},{"login":"sen2"}]}]})",
        R"(FL{"matches":[)"
        R"({"id":11,"name":"Loups - Orage","teamA":{"id":1,"name":"Les Loups de Brocéliande"},)"
        R"("teamB":{"id":2,"name":"Orage"},"map":{"name":"Forêt"},"status":"playing","session":42},)"
        R"({"id":12,"name":"Revanche","teamA":{"id":3,"name":"Les Éclairs"},"teamB":{"id":4,"name":"Dragons du Nord"},)"
        R"("map":{"name":"Lac gelé"},"status":"finished","winner":4},)"
        R"({"id":13,"teamA":{"id":5,"name":"Chevaliers"},"teamB":{"id":6,"name":"Mages Noirs"},"status":"planned"},)"
        R"({"id":14,"name":"Entraînement","teamA":{"id":8,"name":"Sentinelles"},"teamB":{"id":2,"name":"Orage"},)"
        R"("status":"cancelled"}],)"
        R"("maps":[{"id":7,"name":"Forêt"},{"id":8,"name":"Lac gelé"},{"id":9,"name":"Ruines"}]})",
        R"(UL{"tournaments":[)"
        R"({"id":3,"name":"Coupe d'automne","format":"DOUBLE_ELIMINATION","status":"FINISHED"},)"
        R"({"id":9,"name":"Coupe d'hiver","format":"POOLS_THEN_BRACKET","status":"RUNNING"},)"
        R"({"id":10,"name":"Ronde suisse du soir","format":"SWISS","status":"DRAFT"}]})",
        R"(UT{"id":9,"name":"Coupe d'hiver","status":"RUNNING","format":"POOLS_THEN_BRACKET",)"
        R"("settings":{"format":"POOLS_THEN_BRACKET","poolCount":2,"qualifiersPerPool":2,"mode":"ZONE","zonePoints":8},)"
        R"("teams":[1,2,3,4,5,6,8],"teamNames":{"1":"Les Loups de Brocéliande","2":"Orage","3":"Les Éclairs",)"
        R"("4":"Dragons du Nord","5":"Chevaliers","6":"Mages Noirs","8":"Sentinelles"},)"
        R"("matches":[)"
        R"({"id":1,"teamA":1,"teamB":2,"status":"DONE","result":{"winner":1,"reason":"ROUND_LIMIT"}},)"
        R"({"id":2,"teamA":3,"teamB":4,"status":"DONE","result":{"winner":4,"reason":"KO"}},)"
        R"({"id":3,"teamA":5,"teamB":-1,"status":"DONE","result":{"winner":5,"reason":"BYE"}},)"
        R"({"id":4,"teamA":6,"teamB":8,"status":"IN_PROGRESS"},)"
        R"({"id":5,"teamA":1,"teamB":3,"status":"IN_PROGRESS"},)"
        R"({"id":6,"teamA":2,"teamB":4,"status":"READY"},)"
        R"({"id":7,"teamA":0,"teamB":0,"status":"PENDING"},)"
        R"({"id":8,"teamA":0,"teamB":0,"status":"PENDING"}],)"
        R"("labels":{"1":"Poule A - Journée 1","2":"Poule B - Journée 1","3":"Poule B - Journée 1",)"
        R"("4":"Poule A - Journée 2","5":"Poule A - Journée 2","6":"Poule B - Journée 2",)"
        R"("7":"Demi-finale 1","8":"Grande finale"},)"
        R"("standings":[{"title":"Poule A","rows":[{"team":1,"points":3},{"team":6,"points":0},{"team":2,"points":0}]},)"
        R"({"title":"Poule B","rows":[{"team":4,"points":3},{"team":5,"points":3},{"team":3,"points":0}]}]})",
        R"(SL{"sessions":[)"
        R"({"session":42,"name":"Loups - Orage","teams":["Les Loups de Brocéliande","Orage"],"phase":"FIGHT",)"
        R"("round":7,"hp1":64.5,"hp2":38,"spectators":12},)"
        R"({"session":43,"tournament":9,"match":4,"name":"Poule A - Journée 2","teams":["Mages Noirs","Sentinelles"],)"
        R"("phase":"CLASS_SELECTION","spectators":3},)"
        R"({"session":44,"tournament":9,"match":5,"name":"Poule A - Journée 2","teams":["Les Loups de Brocéliande",)"
        R"("Les Éclairs"],"phase":"FIGHT","round":12,"hp1":100,"hp2":7.5,"spectators":25}]})",
        R"(FR{"ok":false,"message":"Ce match a déjà commencé : il ne peut plus être annulé."})",
        R"(TR{"ok":true,"message":"Équipe créée.","passwords":{"sen1":"G3nXq","sen2":"Pw7kL"}})",
        R"(UA{"ok":false,"message":"Le match 6 ne peut pas être arrêté : il n'a pas encore commencé.","id":9})",
        R"(ER{"message":"Ce combat est terminé : il ne peut plus être regardé."})",
    };
}

} // namespace admintest
