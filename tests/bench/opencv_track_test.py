"""Tests of opencv_track.py's readers and box conversions (no OpenCV needed)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'bench'))
import opencv_track  # noqa: E402


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


class OpencvTrackTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def test_truth_reads_as_readtruth_does(self):
        path = os.path.join(self.root, 'groundtruth_rect.txt')
        write(path, '\ufeff308,125,107,259\n1.5\t2\t3\t4\nNaN NaN NaN NaN\n10 , 20, 30 ,40\n'
                    '1,1,0,5\n1,1,5,-1\n\n\n')
        self.assertEqual(opencv_track.read_truth(path),
                         [[308, 125, 107, 259], [1.5, 2, 3, 4], None, [10, 20, 30, 40], None, None])
        for bad in ('1,2,3\n', '1,2,3,x\n', '\n\n'):
            write(path, bad)
            with self.assertRaises(ValueError):
                opencv_track.read_truth(path)

    def test_boxes_shift_by_one_pixel_between_conventions(self):
        # The 1-based box from pixel 308 to 414 is OpenCV's 307 to 413.
        self.assertEqual(opencv_track.to_opencv([308, 125, 107, 259]), (307, 124, 107, 259))
        self.assertEqual(opencv_track.from_opencv((307, 124, 107, 259)), (308, 125, 107, 259))
        # Fractional boxes are rounded, and never lose their area.
        self.assertEqual(opencv_track.to_opencv([10.6, 20.4, 0.3, 5.7]), (10, 19, 1, 6))

    def test_frames_in_name_order_from_img_or_the_folder(self):
        for name in ('0002.png', '0001.png', '0010.png', 'notes.txt'):
            write(os.path.join(self.root, 'a', 'img', name), '')
            write(os.path.join(self.root, 'b', name), '')
        for folder, images in (('a', os.path.join('a', 'img')), ('b', 'b')):
            self.assertEqual(opencv_track.frame_files(os.path.join(self.root, folder)),
                             [os.path.join(self.root, images, n)
                              for n in ('0001.png', '0002.png', '0010.png')])

    def test_a_failed_run_leaves_its_reason(self):
        folder = os.path.join(self.root, 'seq')
        out = os.path.join(self.root, 'out')
        write(os.path.join(folder, 'groundtruth_rect.txt'), 'NaN,NaN,NaN,NaN\n1,1,5,5\n')
        self.assertEqual(opencv_track.main(['', 'CSRT', folder, out]), 1)
        with open(os.path.join(out, 'error.txt')) as f:
            self.assertEqual(f.read(), 'the first ground-truth line of %s holds no box\n' % folder)
        self.assertFalse(os.path.exists(os.path.join(out, 'track.txt')))


if __name__ == '__main__':
    unittest.main()
