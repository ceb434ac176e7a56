// Option 4, "UPDATE LEAGUE'S SCORES": the play pass that stamps every play of the
// week with its franchise and points, and the franchise update that credits the
// week's points to the drafted players and advances the week.
#pragma once

namespace league {

struct UpdateProgram;

// Option 4: FULL UPDATE, ASSIGN POINTS TO PLAYS ONLY or UPDATE FRANCHISES ONLY. A
// franchise update ends the run (program.leaving). In a week outside 1..20 nothing
// is written: the week has no point fields.
void update_scores_option(UpdateProgram& program);

// The pass "PROCESSING SCORING PLAYS": each play's player is looked up among the
// week's drafted players, by name and position, else by his exact jersey (then the
// play takes that player's NAME and POS); FRANCHISE := his franchise or empty;
// POINTS := the point rule for plays of a type below 13; SACKS and OTHER plays (and
// any higher type) keep the points typed. Renamed plays are re-keyed in the play index, which ends sorted in order 1,
// so every play of one player and position forms one group.
void process_scoring_plays(UpdateProgram& program);

// Preparing: the week's starter field becomes "0" for a starter and empty for
// everybody else, the bench field empty, in every record active in the week.
void prepare_franchises(UpdateProgram& program);

// Crediting: the points of each play group summed into the starter or bench field
// of the week of the drafted record found for it.
void credit_franchises(UpdateProgram& program);

// WEEK := the next week, left-justified in 2, in the block and at WEEKPOS.
void advance_week(UpdateProgram& program);

}  // namespace league
