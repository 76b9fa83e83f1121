// The game's flow without a front end: a person against the computer on either side, with and
// without the automatic answer, the paired take back and replay, review and back, the end of a
// game filed once and the restart, records and pasted positions refused with their kinds, the
// hint and the levels. The computer is a fake thinker that answers at once or when told, with a
// move it is given or the first legal one, so every case is quick and the same every run.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "gamecontroller.h"
#include "helpers.h"
#include "notation.h"

namespace pinarki::test {
namespace {

// White to move, h5-h6 fills its target.
constexpr const char* WhiteWinsWithH5H6 =
    "....wwww/....wwww/....www./.......w/......../......../......../b....... w rect";
// White to move and walled in on a1, nobody has won: nobody can go on.
constexpr const char* WhiteShutIn =
    "......../......../......../......../......../b......./b......./wbb..... w rect";
// Both sides shuffle one piece out and back: every four half-moves the start comes again.
constexpr const char* Shuffle = "a3-a4 h6-h5 a4-a3 h5-h6";

class TFakeThinker : public TThinker {
  public:
    explicit TFakeThinker(TGameController& controller) : controller_(controller) {}

    void Start(const TThinkRequest& request) override {
        Requests.push_back(request);
        if (!Hold) Answer();
    }
    void Stop() override { controller_.TakeAnswer(Requests.back().Id, NullMove); }
    void MoveNow() override { Answer(); }
    // Answers the last request: the move given, or the position's first legal move.
    void Answer() {
        const TThinkRequest& request = Requests.back();
        controller_.TakeAnswer(request.Id,
                               Move ? *Move : *request.Position.GenerateMoves().begin());
    }

    bool Hold = false;
    std::optional<TMove> Move;
    std::vector<TThinkRequest> Requests;

  private:
    TGameController& controller_;
};

class TFakeArchive : public TGameArchive {
  public:
    void Finished(const TGameRecord& game, TGameOutcome outcome) override {
        Games.push_back(game);
        Outcomes.push_back(outcome);
    }
    std::vector<TGameRecord> Games;
    std::vector<TGameOutcome> Outcomes;
};

class Controller : public testing::Test {
  protected:
    Controller() {
        controller.SetThinker(&thinker);
        controller.SetArchive(&archive);
        controller.SetListener([this](TGameController::TEvent event) { events.push_back(event); });
    }
    void SetUpPosition(const char* position, const char* moves = "", THouseRules rules = {}) {
        const auto prepared = TGameController::Prepare({Pos(position), Moves(moves), rules});
        ASSERT_FALSE(prepared.Refusal);
        ASSERT_TRUE(controller.SetUp(prepared.Game));
    }
    std::string Shown() const { return FormatPosition(controller.ShownPosition()); }

    TGameController controller;
    TFakeThinker thinker{controller};
    TFakeArchive archive;
    std::vector<TGameController::TEvent> events;
};

using TEvent = TGameController::TEvent;

// --- A person against the computer ---------------------------------------------------------------

struct TSidesCase {
    const char* Name;
    bool ComputerWhite;  // the computer opens with ">>>"; otherwise the person opens
    bool AutoReply;
    std::size_t Played;  // half-moves after the person's first move
    std::size_t Requests;
};

class Sides : public Controller, public testing::WithParamInterface<TSidesCase> {};

TEST_P(Sides, TheComputerAnswersForTheOtherSideWhenAskedOrByItself) {
    const TSidesCase& row = GetParam();
    controller.SetAutoReply(row.AutoReply);
    if (row.ComputerWhite) {
        ASSERT_TRUE(controller.RequestMove());
        EXPECT_EQ(controller.SideToMove(), CellBlack);
    }
    const TMove move = *controller.Position().GenerateMoves().begin();
    EXPECT_EQ(controller.PlayByHand(move), THandMove::Played);
    EXPECT_EQ(controller.AnswerDue(), row.AutoReply);
    EXPECT_EQ(controller.Answer(), row.AutoReply);
    EXPECT_EQ(controller.Game().PlayedCount(), row.Played);
    EXPECT_EQ(thinker.Requests.size(), row.Requests);
    EXPECT_EQ(controller.PersonSide(), row.ComputerWhite ? CellBlack : CellWhite);
    // The person's side is to move again exactly when the computer has answered.
    EXPECT_EQ(controller.ComputersTurn(), !row.AutoReply);
    EXPECT_FALSE(controller.Thinking());
}

INSTANTIATE_TEST_SUITE_P(Controller, Sides,
                         testing::Values(TSidesCase{"PersonWhite", false, false, 1, 0},
                                         TSidesCase{"PersonWhiteAnswered", false, true, 2, 1},
                                         TSidesCase{"PersonBlack", true, false, 2, 1},
                                         TSidesCase{"PersonBlackAnswered", true, true, 3, 2}),
                         TCaseName());

struct TPairCase {
    const char* Name;
    bool AutoReply;
    std::size_t AfterTakeBack;
    std::size_t AfterReplay;
};

class Pairs : public Controller, public testing::WithParamInterface<TPairCase> {};

// Two moves of the person, each answered: the answer and the move go back and come again
// together with the automatic answer on, one half-move at a time without it.
TEST_P(Pairs, TakeBackAndReplayGoWithTheAnswer) {
    const TPairCase& row = GetParam();
    controller.SetAutoReply(true);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(controller.PlayByHand(*controller.Position().GenerateMoves().begin()),
                  THandMove::Played);
        ASSERT_TRUE(controller.Answer());
    }
    ASSERT_EQ(controller.Game().PlayedCount(), 4u);
    controller.SetAutoReply(row.AutoReply);
    ASSERT_TRUE(controller.TakeBack());
    EXPECT_EQ(controller.Game().PlayedCount(), row.AfterTakeBack);
    ASSERT_TRUE(controller.Replay());
    EXPECT_EQ(controller.Game().PlayedCount(), row.AfterReplay);
    EXPECT_EQ(thinker.Requests.size(), 2u);  // neither asks the computer again
}

INSTANTIATE_TEST_SUITE_P(Controller, Pairs,
                         testing::Values(TPairCase{"Paired", true, 2, 4},
                                         TPairCase{"OneByOne", false, 3, 4}),
                         TCaseName());

// While the computer thinks nothing changes the game; "Stop" brings no move, and an answer that
// comes after its think has ended is ignored.
TEST_F(Controller, NothingChangesTheGameWhileTheComputerThinks) {
    thinker.Hold = true;
    ASSERT_TRUE(controller.RequestMove());
    const TMove move = *controller.Position().GenerateMoves().begin();
    EXPECT_TRUE(controller.Thinking());
    EXPECT_EQ(controller.PlayByHand(move), THandMove::Refused);
    EXPECT_FALSE(controller.RequestMove());
    EXPECT_FALSE(controller.RequestHint());
    EXPECT_FALSE(controller.NewGame(TLayoutKind::Triangle));
    EXPECT_FALSE(controller.CanTakeBack());
    EXPECT_EQ(controller.Reachable(move.From), Bitboard{0});
    controller.Stop();
    EXPECT_FALSE(controller.Thinking());
    EXPECT_EQ(controller.Game().PlayedCount(), 0u);
    controller.TakeAnswer(thinker.Requests.back().Id, move);
    EXPECT_EQ(controller.Game().PlayedCount(), 0u);
    EXPECT_EQ(events, (std::vector<TEvent>{TEvent::ThinkStarted, TEvent::ThinkEnded}));
}

// --- The end of a game ---------------------------------------------------------------------------

struct TEndCase {
    const char* Name;
    bool ByComputer;
};

class Ends : public Controller, public testing::WithParamInterface<TEndCase> {};

// The winning move is filed once, with the winning half-move in the record, whoever made it;
// the restart is a new game of the same layout.
TEST_P(Ends, AWonGameIsFiledOnceThenRestartsInItsLayout) {
    SetUpPosition(WhiteWinsWithH5H6);
    const TMove win = *ParseMove("h5-h6");
    if (GetParam().ByComputer) {
        thinker.Move = win;
        ASSERT_TRUE(controller.RequestMove());
    } else {
        EXPECT_EQ(controller.PlayByHand(win), THandMove::Finished);
    }
    ASSERT_EQ(archive.Games.size(), 1u);
    EXPECT_EQ(archive.Games[0].Moves, std::vector<TMove>{win});
    EXPECT_EQ(archive.Outcomes[0].Winner, CellWhite);
    EXPECT_TRUE(controller.Over());
    EXPECT_FALSE(controller.CanHint());
    EXPECT_EQ(controller.PlayByHand(*ParseMove("a1-a2")), THandMove::Refused);
    EXPECT_FALSE(controller.RequestMove());
    if (GetParam().ByComputer) {
        EXPECT_EQ(events, (std::vector<TEvent>{TEvent::ThinkStarted, TEvent::Finished,
                                               TEvent::ThinkEnded}));
    }
    ASSERT_TRUE(controller.Restart());
    EXPECT_EQ(Shown(), RectWhite);
    EXPECT_EQ(archive.Games.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Controller, Ends,
                         testing::Values(TEndCase{"ByHand", false},
                                         TEndCase{"ByTheComputer", true}),
                         TCaseName());

TEST_F(Controller, TheRestartKeepsTheTriangles) {
    ASSERT_TRUE(controller.NewGame(TLayoutKind::Triangle));
    controller.PlayByHand(*controller.Position().GenerateMoves().begin());
    EXPECT_EQ(controller.Layout(), TLayoutKind::Triangle);
    ASSERT_TRUE(controller.Restart());
    EXPECT_EQ(Shown(), TriWhite);
}

// A drawn record opens in review at its end; nothing can be played or hinted on it, and End
// and ">>>" take the board to its last position.
TEST_F(Controller, AFinishedRecordIsLookedAtNotPlayed) {
    SetUpPosition(RectWhite, "a3-a4 h6-h5 a4-a3 h5-h6 a3-a4 h6-h5 a4-a3 h5-h6", {false, true});
    EXPECT_TRUE(controller.Outcome().Drawn());
    EXPECT_TRUE(controller.Reviewing());
    EXPECT_EQ(controller.ShownPly(), 8u);
    EXPECT_FALSE(controller.CanHint());
    EXPECT_FALSE(controller.RequestHint());
    controller.ReviewAt(3);
    controller.EndReview();
    EXPECT_EQ(controller.ShownPly(), 8u);
    controller.ReviewAt(3);
    EXPECT_FALSE(controller.RequestMove());
    EXPECT_EQ(controller.ShownPly(), 8u);
    EXPECT_TRUE(thinker.Requests.empty());
    EXPECT_TRUE(archive.Games.empty());
}

// --- Review --------------------------------------------------------------------------------------

TEST_F(Controller, ReviewShowsAnEarlierPositionReadOnlyAndComesBack) {
    SetUpPosition(RectWhite, Shuffle);
    controller.ReviewStart();
    EXPECT_EQ(Shown(), RectWhite);
    EXPECT_EQ(controller.ShownLine(), std::nullopt);
    controller.ReviewForward();
    controller.ReviewForward();
    controller.ReviewForward();
    EXPECT_EQ(controller.ShownPly(), 3u);
    EXPECT_EQ(controller.ShownLine(), 1u);
    EXPECT_EQ(controller.ShownLastMove(), ParseMove("a4-a3"));
    EXPECT_EQ(controller.PlayByHand(*ParseMove("h5-h4")), THandMove::Refused);
    EXPECT_EQ(controller.Reachable(*ParseSquare("h5")), Bitboard{0});
    controller.ReviewForward();
    EXPECT_FALSE(controller.Reviewing());
    controller.ReviewAt(1);
    // ">>>" ends the review of a game in progress and thinks on its present.
    ASSERT_TRUE(controller.RequestMove());
    EXPECT_FALSE(controller.Reviewing());
    EXPECT_EQ(thinker.Requests.back().Earlier.size(), 4u);
    EXPECT_EQ(controller.Game().PlayedCount(), 5u);
}

struct TLineCase {
    const char* Name;
    const char* Start;
    std::size_t Line;
    std::size_t Ply;
};

class Lines : public Controller, public testing::WithParamInterface<TLineCase> {};

// A history line ends at its second half-move, a game that black began one half-move earlier,
// the last line at the last half-move.
TEST_P(Lines, ALineEndsAtItsLastHalfMove) {
    SetUpPosition(GetParam().Start, std::string(GetParam().Start) == RectBlack
                                        ? "h6-h5 a3-a4 h5-h6"
                                        : "a3-a4 h6-h5 a4-a3");
    EXPECT_EQ(controller.PlyAtLineEnd(GetParam().Line), GetParam().Ply);
    controller.ReviewAt(GetParam().Ply);
    EXPECT_EQ(controller.ShownLine(), GetParam().Line);
}

INSTANTIATE_TEST_SUITE_P(Controller, Lines,
                         testing::Values(TLineCase{"WhiteFirstLine", RectWhite, 0, 2},
                                         TLineCase{"WhiteLastLine", RectWhite, 1, 3},
                                         TLineCase{"BlackFirstLine", RectBlack, 0, 1},
                                         TLineCase{"BlackLastLine", RectBlack, 1, 3}),
                         TCaseName());

// --- Records, pastes and the board's marks -------------------------------------------------------

struct TPasteCase {
    const char* Name;
    const char* Text;
    TRefusalKind Kind;
    TPositionErrorKind Position;
};

class Pastes : public Controller, public testing::WithParamInterface<TPasteCase> {};

TEST_P(Pastes, APastedPositionIsRefusedWithItsKind) {
    const TPasteCase& row = GetParam();
    const auto prepared = controller.PreparePaste(row.Text);
    EXPECT_EQ(prepared.Refusal.Kind, row.Kind);
    EXPECT_EQ(prepared.Refusal.Position, row.Position);
    if (!prepared.Refusal) {
        ASSERT_TRUE(controller.SetUp(prepared.Game));
        EXPECT_EQ(Shown(), row.Text);
        EXPECT_FALSE(controller.Reviewing());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controller, Pastes,
    testing::Values(
        TPasteCase{"Playable", TriBlack, TRefusalKind::None, TPositionErrorKind::None},
        TPasteCase{"Empty", "  ", TRefusalKind::BadPosition, TPositionErrorKind::Empty},
        TPasteCase{"ShortRank", "8/8/8/8/8/8/8/8 w rect", TRefusalKind::BadPosition,
                   TPositionErrorKind::RankLength},
        TPasteCase{"AlreadyWon",
                   "....wwww/....wwww/....wwww/......../......../......../......../b....... b rect",
                   TRefusalKind::AlreadyOver, TPositionErrorKind::None},
        TPasteCase{"NobodyCanMove", WhiteShutIn, TRefusalKind::NoMoveToPlay,
                   TPositionErrorKind::None}),
    TCaseName());

// A record is replayed once, into the game that is then set up as it stands.
TEST_F(Controller, ARecordIsPreparedOnceAndRefusedWhenNobodyCanGoOn) {
    const auto refused = TGameController::Prepare({Pos(WhiteShutIn), {}, {}});
    EXPECT_EQ(refused.Refusal.Kind, TRefusalKind::NoMoveToPlay);
    const auto prepared = TGameController::Prepare({Pos(TriWhite), Moves("a4-a5 h5-h4"), {true}});
    ASSERT_FALSE(prepared.Refusal);
    ASSERT_TRUE(controller.SetUp(prepared.Game));
    EXPECT_EQ(controller.Game().PlayedCount(), 2u);
    EXPECT_TRUE(controller.Game().Rules().HomeRule);
    EXPECT_EQ(controller.Layout(), TLayoutKind::Triangle);
    EXPECT_FALSE(controller.Reviewing());
}

TEST_F(Controller, TheBoardMarksReachableSquaresAndTheLastChain) {
    SetUpPosition("......../......../......../......../......../......../....b.../wb.b...b w rect");
    EXPECT_EQ(controller.Reachable(*ParseSquare("a1")),
              SquareBB(IndexOf(*ParseSquare("a2"))) | SquareBB(IndexOf(*ParseSquare("c1"))) |
                  SquareBB(IndexOf(*ParseSquare("e1"))) | SquareBB(IndexOf(*ParseSquare("e3"))));
    EXPECT_EQ(controller.Reachable(*ParseSquare("b1")), Bitboard{0});  // not the side to move
    ASSERT_EQ(controller.PlayByHand(*ParseMove("a1-e3")), THandMove::Played);
    const TJumpPath path = controller.ShownLastPath();
    ASSERT_EQ(path.Length, 3);
    EXPECT_EQ(FormatSquare(SquareOf(path.Squares[0])), "c1");
    EXPECT_EQ(FormatSquare(SquareOf(path.Squares[2])), "e3");
}

// --- The hint and the levels ---------------------------------------------------------------------

TEST_F(Controller, TheHintMarksAMoveUntilTheGameMovesOn) {
    ASSERT_TRUE(controller.RequestHint());
    const TMove first = *controller.Position().GenerateMoves().begin();
    EXPECT_EQ(controller.Hint(), first);
    EXPECT_EQ(controller.Game().PlayedCount(), 0u);
    EXPECT_EQ(thinker.Requests.back().Purpose, TThinkPurpose::Hint);
    controller.PlayByHand(first);
    EXPECT_EQ(controller.Hint(), std::nullopt);
}

TEST_F(Controller, ALevelSetsThePlayerAndIsRecognised) {
    EXPECT_EQ(controller.Level(), std::nullopt);  // "Auto" on 20 seconds is no level
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        controller.ChooseLevel(i);
        EXPECT_EQ(controller.Level(), i);
        ASSERT_TRUE(controller.RequestHint());
        EXPECT_EQ(thinker.Requests.back().Player.Depth, Levels[i].Depth);
        EXPECT_EQ(thinker.Requests.back().Player.Strong, Levels[i].Strong);
    }
    controller.SetComputer({false, 4, 1});
    EXPECT_EQ(controller.Level(), std::nullopt);
}

}  // namespace
}  // namespace pinarki::test
